/*
 * Checks the text scripts that stand in for a player's pointer, first as parsed text and then as
 * input fed to the engine frame by frame. The parser cases look at the commands returned or at the
 * error string, which names the source and the line. The player cases go through Play, which
 * advances the script before each frame and collects what Journal heard during it. Play also
 * leaves the finished, quit and failure results in the fixture, so those are read after it
 * returns.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

using app::ScriptCommand;
using Kind = app::ScriptCommand::Kind;
using engine::Vec2;

namespace {

TEST(InputScriptParse, ReadsEveryCommand) {
  // The comment, the blank line, the spaces around "down" and the CRLF after "move" must neither
  // add a command nor change a value.
  const char* text =
      "# a comment\n"
      "\n"
      "wait 250\n"
      "  down 10 20.5  \n"
      "move 11 21\r\n"
      "up 12 22\n"
      "drag 0 0 100 0 100 50 400\n"
      "click Play Button\n"
      "screenshot shots/one frame.png\n"
      "quit\n";
  std::string error;
  auto script = app::ParseInputScript(text, "play.txt", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 8u);
  const std::vector<ScriptCommand>& c = *script;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_EQ(c[0].durationMs, 250);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Kind::Down);
  EXPECT_EQ(c[1].points, std::vector<Vec2>{Vec2(10, 20.5f)});
  EXPECT_EQ(c[2].kind, Kind::Move);
  EXPECT_EQ(c[3].kind, Kind::Up);
  EXPECT_EQ(c[4].kind, Kind::Drag);
  // Of the drag's seven numbers the last is the duration, and the six before it pair up into three
  // points.
  EXPECT_EQ(c[4].points, (std::vector<Vec2>{{0, 0}, {100, 0}, {100, 50}}));
  EXPECT_EQ(c[4].durationMs, 400);
  EXPECT_EQ(c[5].kind, Kind::Click);
  // A name runs to the end of the line, so its inner space is kept instead of splitting it into
  // two values.
  EXPECT_EQ(c[5].text, "Play Button");
  EXPECT_EQ(c[6].kind, Kind::Screenshot);
  EXPECT_EQ(c[6].text, "shots/one frame.png");
  EXPECT_EQ(c[7].kind, Kind::Quit);
  EXPECT_EQ(c[7].line, 10);
}

TEST(InputScriptParse, CommentsMayEndALine) {
  std::string error;
  // A hash opens a comment only at the start of a word. After a space or a tab it ends the
  // command, while the one inside "frame#2.png" or "Next#Button" belongs to the name.
  auto script = app::ParseInputScript("wait 250  # until the fade ends\n"
                                      "down 10 20\t# press\n"
                                      "screenshot shots/frame#2.png # the hash in a name stays\n"
                                      "   # only a comment\n"
                                      "click Next#Button\n",
                                      "play.txt", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 4u);
  EXPECT_EQ((*script)[0].durationMs, 250);
  EXPECT_EQ((*script)[1].points, std::vector<Vec2>{Vec2(10, 20)});
  EXPECT_EQ((*script)[2].text, "shots/frame#2.png");
  EXPECT_EQ((*script)[3].text, "Next#Button");
  EXPECT_EQ((*script)[3].line, 5);
}

TEST(InputScriptParse, BadLinesAreNamedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each row gives a script and a piece of the error it must cause. A drag needs X Y pairs and one
  // duration, so an odd count of at least five: "1 2 3 4" has four values and "1 2 300" only
  // three. The total time is limited as well as each value: 50000000 + 36400001 is 86400001, one
  // millisecond too long, though each part alone is allowed.
  const Case cases[] = {
      {"jump 1 2", "s.txt:1: unknown command \"jump\""},
      {"wait", "s.txt:1: wait takes one value"},
      {"wait -5", "s.txt:1: wait needs a whole number of milliseconds, got \"-5\""},
      {"wait 1.5", "got \"1.5\""},
      {"# fine\nwait 10\ndown 1", "s.txt:3: down takes two values, X and Y"},
      {"move a b", "s.txt:1: move needs numbers for X and Y, got \"a b\""},
      {"up 1 nan", "needs numbers"},
      {"up 1 2 3", "up takes two values"},
      {"drag 1 2 3 4", "drag takes two or more points (X Y pairs) and then the milliseconds, got 4 values"},
      {"drag 1 2 300", "got 3 values"},
      {"drag 1 2 x 4 100", "drag point 2 is not two numbers: \"x 4\""},
      {"drag 1 2 3 4 soon", "drag needs a whole number of milliseconds last, got \"soon\""},
      {"click", "s.txt:1: click needs the name of a button's object"},
      {"click   ", "click needs the name"},
      {"screenshot", "screenshot needs a file name"},
      {"quit now", "quit takes no values"},
      {"wait 9223372036854775807", "wait needs a whole number of milliseconds, got \"9223372036854775807\" (at most "
                                   "86400000, 24 hours)"},
      {"wait 99999999999999999999", "got \"99999999999999999999\" (at most 86400000"},
      {"drag 1 2 3 4 86400001", "drag needs a whole number of milliseconds last, got \"86400001\" (at most"},
      {"wait 86400000\nwait 1", "s.txt:2: the script would run longer than 86400000 ms (24 hours) in all"},
      {"wait 50000000\ndrag 1 2 3 4 36400001", "s.txt:2: the script would run longer than"},
      {"wait 10 # fine\ndown -1 5", "s.txt:2: down (-1, 5) lies outside the 540x960 reference area"},
      {"move 541 0", "s.txt:1: move (541, 0) lies outside"},
      {"up 0 960.5", "up (0, 960.5) lies outside"},
      {"drag 0 0 600 10 100", "s.txt:1: drag point 2 (600, 10) lies outside"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseInputScript(c.text, "s.txt", error)) << c.text;
    // A search rather than a comparison, so a row may quote just the part of the message it is
    // about.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(InputScriptParse, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(app::LoadInputScript("/nonexistent/script.txt", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(InputScriptParse, NoMoreThanTheCapIsReadFromAnyPath) {
  // /dev/zero never ends: it used to be read until memory ran out (2.1 GB) before the size check.
  std::string error;
  EXPECT_FALSE(app::LoadInputScript("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero: the script is larger than 4 MiB");
  // The error string still holds the first message here, so the check below passes only if this
  // call writes its own.
  EXPECT_FALSE(app::LoadInputScript("/", error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(InputScriptParse, AScriptOfTheWholeDayIsAccepted) {
  std::string error;
  // 43200000 twice is 86400000, exactly the limit, which is still allowed. A drag's duration
  // counts towards the total just as a wait does.
  auto commands = app::ParseInputScript("wait 43200000\ndrag 1 2 3 4 43200000\n", "s.txt", error);
  ASSERT_TRUE(commands) << error;
  EXPECT_EQ((*commands)[1].durationMs, 43200000);
}

// Records what the player pushes each frame.
class Journal : public engine::PointerEventConsumer {
 public:
  // One entry for each event, in order of arrival. Play empties it before every frame.
  std::vector<std::string> lines;
  bool ConsumePointerEvent(engine::PointerPhase phase, const engine::PointerEvent& e) override {
    // The phase's numeric value picks the word, so this order has to match that of
    // engine::PointerPhase.
    const char* names[] = {"down", "move", "up"};
    // The casts drop fractions, so expected positions are written as whole numbers.
    lines.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(static_cast<int>(e.position.x)) +
                    "," + std::to_string(static_cast<int>(e.position.y)));
    return true;
  }
};

class InputScriptPlayerTest : public testsupport::EngineTest {
 protected:
  InputScriptPlayerTest() { input_.AddConsumer(&journal_, 0); }
  // Takes the journal off while both members are still alive, since they are destroyed only after
  // this body.
  ~InputScriptPlayerTest() override { input_.RemoveConsumer(&journal_); }

  // Plays the script frame by frame at 20 ms; answers the journal of each frame that had input.
  std::vector<std::string> Play(const std::string& text, int frames) {
    std::string error;
    auto commands = app::ParseInputScript(text, "t", error);
    EXPECT_TRUE(commands) << error;
    app::InputScriptPlayer player(std::move(*commands), "t");
    std::vector<std::string> out;
    // The frame limit ends the loop even for a script that never finishes.
    for (int f = 0; f < frames && !player.Finished(); ++f) {
      // Advance comes before RunFrame so that input due at this time is seen in the same frame: a
      // "down" at the start of a script is journalled at 0, not at 20.
      player.Advance(f * 20, input_, render_);
      journal_.lines.clear();
      Driver().RunFrame();
      for (const std::string& line : journal_.lines) out.push_back(std::to_string(f * 20) + ": " + line);
    }
    // The player is local to this call, so its results are copied out for the tests to check.
    finished_ = player.Finished();
    quit_ = player.QuitRequested();
    failures_ = player.Failures();
    return out;
  }

  Journal journal_;
  // Both systems are built on the base fixture's engine, which is constructed before them and
  // destroyed after them.
  engine::PointerInput input_{Eng()};
  engine::RenderSystem render_{Eng(), nullptr};
  bool finished_ = false;
  bool quit_ = false;
  int failures_ = 0;
};

TEST_F(InputScriptPlayerTest, WaitsAndPressesFollowTheFrameClock) {
  // Commands without a duration share a frame: once the wait ends at 40, the move and the up both
  // play there.
  const auto played = Play("down 1 1\nwait 40\nmove 2 2\nup 2 2\n", 10);
  EXPECT_EQ(played, (std::vector<std::string>{"0: down 1,1", "40: move 2,2", "40: up 2,2"}));
  EXPECT_TRUE(finished_);
}

TEST_F(InputScriptPlayerTest, DragMovesOncePerFrameAndReleasesAFrameAfterTheLastPoint) {
  // 100 units in 80 ms is four frames of 25 units each. The release comes one frame after the last
  // point, at 100, which is also when the 20 ms wait counted from 80 ends, so the next press
  // follows in that frame.
  const auto played = Play("drag 0 0 100 0 80\nwait 20\ndown 5 5\n", 20);
  const std::vector<std::string> expected = {
      "0: down 0,0",    "20: move 25,0", "40: move 50,0", "60: move 75,0",
      "80: move 100,0", "100: up 100,0", "100: down 5,5",  // the wait counts from the drag's own end, 80
  };
  EXPECT_EQ(played, expected);
}

TEST_F(InputScriptPlayerTest, ReferenceAreaCornersAreAccepted) {
  const auto played = Play("down 0 0\nup 540 960\n", 3);
  EXPECT_EQ(played, (std::vector<std::string>{"0: down 0,0", "0: up 540,960"}));
}

TEST_F(InputScriptPlayerTest, APictureThatCannotBeWrittenIsAFailure) {
  Play("screenshot shot.png\nwait 20\n", 3);  // this render system has no device
  EXPECT_EQ(failures_, 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "t:1: screenshot: the picture could not be written")) << log_.Dump();
}

TEST_F(InputScriptPlayerTest, QuitStopsAndFailedClicksAreCounted) {
  // No object is called "Nothing", so the click fails, but the script goes on and still reaches
  // the quit.
  Play("click Nothing\nquit\ndown 1 1\n", 5);
  EXPECT_TRUE(quit_);
  EXPECT_EQ(failures_, 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "t:1: click Nothing")) << log_.Dump();
}

}  // namespace
