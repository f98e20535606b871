// Level files, the character looks file, recorded solutions and the level host.
#include "game/level/LevelFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/PointerInput.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/LevelData.h"
#include "game/level/LevelHost.h"
#include "game/level/LevelSolution.h"
#include "game/level/SolutionPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec2;

// Gives a full path under the compiled-in content folder, which Instantiate and the host's Load
// take as it is. Looks files differ: a level names those relative to the content folder.
std::string Shipped(const std::string& name) { return std::string(INKGUARD_CONTENT_DIR) + "/levels/" + name; }

// Builds the loader over a registry of its own for every test. The temporary folder holds the
// hand-written files, so a test never writes into the shipped content.
class LevelFileTest : public testsupport::EngineTest {
 protected:
  // The body runs after loader_ has been built from registry_, so the loader must find components
  // registered later than its own construction.
  LevelFileTest() { game::LevelFile::RegisterComponents(registry_); }

  // Declared before loader_, which is built from it: members are constructed in this order and
  // destroyed in reverse, so the registry outlives the loader.
  engine::ComponentRegistry registry_;
  engine::TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder temp_;
};

// Loads a shipped level and checks the references that were collected from the object tree. The
// expected names and counts belong to level05.json, so editing that level means editing this test.
TEST_F(LevelFileTest, ReadingALevelFillsItsListsAsItsAuthoringStepsDo) {
  engine::TemplateResult<game::LevelData*> loaded = game::LevelFile::Instantiate(loader_, Shipped("level05.json"), nullptr);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message();
  const game::LevelData& level = *loaded.Value();
  EXPECT_EQ(level.LevelNumber(), 5);
  EXPECT_EQ(level._beforeFailDelay, 7);
  // Sizes are asserted rather than expected before an index is used: a short list then ends the
  // test instead of reading past its end.
  ASSERT_EQ(level._characters.size(), 2u);  // in child order
  EXPECT_EQ(level._characters[0]->Owner().Name(), "Hero");
  EXPECT_EQ(level._characters[1]->Owner().Name(), "Bully");
  ASSERT_EQ(level._interactableObjectList.size(), 1u);
  // The crate is authored only as waiting for a tap: the authoring step put it to sleep.
  const game::BaseInteractableObject& crate = *level._interactableObjectList[0];
  EXPECT_EQ(crate.Owner().Name(), "Crate");
  EXPECT_EQ(crate.Owner().Tag(), "Inactive");
  EXPECT_EQ(crate.Owner().GetComponent<engine::Rigidbody2D>()->Type(), engine::BodyType::Static);
  // The crate's stored collider has to be the very component on its own object, hence a pointer
  // comparison.
  EXPECT_EQ(crate._collider.Get(), crate.Owner().GetComponent<engine::Collider2D>());
  EXPECT_FLOAT_EQ(crate.Owner().GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.5f);
  ASSERT_EQ(level._groundCustomObjects.size(), 1u);
  ASSERT_EQ(level._otherCustomObjects.size(), 1u);
  EXPECT_EQ(level._otherCustomObjects[0]->Owner().Name(), "Background");
  // Asserted because the next check dereferences it.
  ASSERT_TRUE(level._fallDamageObj);
  EXPECT_EQ(level._fallDamageObj->Owner().Name(), "FallZone");
  const game::LineCreator* creator = level.LineCreator();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->Owner().Name(), "DrawArea");
  ASSERT_TRUE(creator->_lineObj);
  EXPECT_EQ(creator->_lineObj->Name(), "Line");
  EXPECT_TRUE(creator->_lineRenderer && creator->_lineRb && creator->_edgeCollider);
  ASSERT_TRUE(level._characterViewData);
  EXPECT_EQ(level._characterViewData->_charactersData.size(), 7u);
  // Awake once the lists were in place: the tree is live under the requested parent.
  EXPECT_TRUE(level.Owner().ActiveInHierarchy());
  EXPECT_EQ(level.Owner().Parent(), nullptr);
}

// A failed Instantiate must undo itself: the root count is the same before and after, so no
// half-built tree stays in the engine.
TEST_F(LevelFileTest, AFileWithoutLevelDataOnItsRootIsRefusedAndLeavesNothing) {
  // Counted beforehand instead of assuming zero, so roots that the fixture may already have do not
  // matter.
  const std::size_t roots = Eng().RootCount();
  const std::string path = std::string(INKGUARD_TEST_DATA_DIR) + "/levels/norootlevel.json";
  engine::TemplateResult<game::LevelData*> loaded = game::LevelFile::Instantiate(loader_, path, nullptr);
  ASSERT_FALSE(loaded.Ok());
  // The message is put together from the file path, the root object's name, the field and the
  // reason, in that order.
  EXPECT_EQ(loaded.Error().Message(), path + ": NotALevel: components: the root object has no LevelData");
  EXPECT_EQ(Eng().RootCount(), roots);
}

// Checks the real looks file twice over: each kind has exactly one entry, and each of its four
// textures exists on disk.
TEST_F(LevelFileTest, TheShippedLooksHaveFourSpritesForEveryKind) {
  engine::TemplateResult<std::shared_ptr<const game::CharacterViewData>> looks =
      game::CharacterViewDataFile::Load(game::CharacterViewDataFile::kDefaultPath);
  ASSERT_TRUE(looks.Ok()) << looks.Error().Message();
  // Walks the enum by number from 0 up to Simba. A kind added after Simba is not visited until
  // this bound is moved.
  for (int kind = 0; kind <= static_cast<int>(game::CharacterType::Simba); ++kind) {
    const auto type = static_cast<game::CharacterType>(kind);
    SCOPED_TRACE(game::CharacterTypeName(type));
    int entries = 0;
    // Goes through the whole list without stopping at a match, so a kind listed twice counts 2 and
    // a missing one counts 0; both fail the check for 1.
    for (const game::ViewData& view : looks.Value()->_charactersData) {
      if (view.CharacterType != type) continue;
      ++entries;
      // Pointers keep the list from copying the four sprites. The assertion inside leaves the
      // whole test at the first empty one.
      for (const engine::Sprite* sprite : {&view.Stage1, &view.Stage2, &view.Stage3, &view.StageEmotion}) {
        ASSERT_FALSE(sprite->IsEmpty());
        EXPECT_TRUE(std::filesystem::exists(game::CharacterViewDataFile::Resolve(sprite->texture))) << sprite->texture;
      }
    }
    EXPECT_EQ(entries, 1);
  }
}

// One faulty text with its expected error: field must match exactly, while reason need only occur
// somewhere in the reported reason.
struct BadLooks {
  const char* text;
  const char* field;
  const char* reason;
};

TEST_F(LevelFileTest, ABadLooksFileNamesTheEntryAndTheField) {
  // Each text is meant to break one rule. The size [0, 1] fails on its zero width alone, and the
  // numeric CharacterType 2 is accepted, so the error there falls on Stage9.
  const std::vector<BadLooks> cases = {
      {R"([1])", "", "expected an object at the top"},
      {R"({"format": 1, "_charactersData": [], "extra": 1})", "extra", "unknown key"},
      {R"({"_charactersData": []})", "format", "expected 1"},
      {R"({"format": 1, "_charactersData": [{"Stage1": null}]})", "_charactersData[0].CharacterType", "missing"},
      {R"({"format": 1, "_charactersData": [{"CharacterType": "Dragon"}]})", "_charactersData[0].CharacterType",
       "Dragon"},
      {R"({"format": 1, "_charactersData": [{"CharacterType": "Melon", "Stage2": {"texture": "a.svg", "size": [0, 1]}}]})",
       "_charactersData[0].Stage2", "size must be positive"},
      {R"({"format": 1, "_charactersData": [{"CharacterType": 2, "Stage9": null}]})", "_charactersData[0].Stage9",
       "unknown key"},
  };
  for (const BadLooks& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = (temp_.Path() / "views.json").string();
    // Every case overwrites the same views.json, so Load has to read the file afresh on each call;
    // a result kept by path would repeat the first error.
    testsupport::WriteFile(path, c.text);
    engine::TemplateResult<std::shared_ptr<const game::CharacterViewData>> looks = game::CharacterViewDataFile::Load(path);
    ASSERT_FALSE(looks.Ok());
    EXPECT_EQ(looks.Error().file, path);
    EXPECT_EQ(looks.Error().field, c.field);
    EXPECT_NE(looks.Error().reason.find(c.reason), std::string::npos) << looks.Error().reason;
  }
}

// A level naming `views` as its looks file, written into the temporary folder.
std::string LevelNamingViews(const testsupport::TempFolder& temp, const std::string& views) {
  // A file name of its own each time: the loader keeps what it parsed by path.
  static int files = 0;
  // The counter is raised before use and shared by all callers in the process: the first call
  // gives level1.json, the next level2.json.
  const std::string level = (temp.Path() / ("level" + std::to_string(++files) + ".json")).string();
  // The name is pasted between the JSON quotes without escaping, so it must not contain a quote or
  // a backslash.
  testsupport::WriteFile(level, R"({"format": 1, "root": {"name": "L", "components": [
      {"type": "LevelData", "fields": {"_characterViewData": ")" + views + R"("}}]}})");
  return level;
}

TEST_F(LevelFileTest, ALevelNamingABadLooksFileFailsOnThatField) {
  game::CharacterViewDataFile::SetContentDir(temp_.Path().string());
  // The format is right and the list is absent, so the looks file fails on _charactersData and
  // nothing earlier.
  testsupport::WriteFile(temp_.Path() / "views.json", R"({"format": 1})");
  engine::TemplateResult<game::LevelData*> loaded =
      game::LevelFile::Instantiate(loader_, LevelNamingViews(temp_, "views.json"), nullptr);
  ASSERT_FALSE(loaded.Ok());
  // The error is placed on the level's field that names the looks file; the looks file's own field
  // name moves into the reason, checked next.
  EXPECT_EQ(loaded.Error().field, "LevelData._characterViewData");
  EXPECT_NE(loaded.Error().reason.find("_charactersData"), std::string::npos) << loaded.Error().reason;
}

// Each case loads a level whose looks path is tried against the content folder. The refusals must
// come from the path or the kind of file, as the contents are valid wherever there are any.
TEST_F(LevelFileTest, ALooksFileIsReadOnlyFromUnderTheContentFolder) {
  // content/ is a folder of the temporary one; beside it lie a good looks file and a link to it.
  const std::filesystem::path content = temp_.Path() / "content";
  // Creates content as well as sub, which the files below need.
  std::filesystem::create_directories(content / "sub");
  // An empty list is enough for a looks file to load, so this text cannot be the cause of a
  // refusal.
  const std::string good = R"({"format": 1, "_charactersData": []})";
  testsupport::WriteFile(temp_.Path() / "outside.json", good);
  testsupport::WriteFile(content / "sub" / "inside.json", good);
  std::filesystem::create_symlink(temp_.Path() / "outside.json", content / "link.json");
  // Opening a named pipe for reading normally blocks until a writer appears, so the loader has to
  // check the file type before it opens the file, or this test would hang.
  ASSERT_EQ(mkfifo((content / "fifo.json").c_str(), 0600), 0);
  game::CharacterViewDataFile::SetContentDir(content.string());

  struct Case {
    std::string path;
    const char* reason;  // empty: it loads
  };
  // The second path would end up back inside content/ and is still refused: a ".." counts by being
  // there, not by where it leads. Device files such as /dev/zero are stopped earlier, as absolute
  // paths.
  const std::vector<Case> cases = {
      {"sub/inside.json", ""},
      {"sub/../sub/inside.json", "\"..\" would leave content/"},
      {"../outside.json", "\"..\" would leave content/"},
      {(temp_.Path() / "outside.json").string(), "an absolute path"},
      {"/dev/zero", "an absolute path"},
      {"link.json", "a link leads outside content/"},
      {"fifo.json", "not a regular file"},
      {"sub", "not a regular file"},
      {"", "the path is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::TemplateResult<game::LevelData*> loaded =
        game::LevelFile::Instantiate(loader_, LevelNamingViews(temp_, c.path), nullptr);
    // The one case that must load skips the error checks below. It uses EXPECT, so a failure here
    // still lets the remaining cases run.
    if (*c.reason == '\0') {
      EXPECT_TRUE(loaded.Ok()) << loaded.Error().Message();
      // A loaded level is a live root object in the engine; it is removed at once so that it is
      // not there during the next case.
      if (loaded.Ok()) Eng().DestroyImmediate(&loaded.Value()->Owner());
      continue;
    }
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Error().field, "LevelData._characterViewData");
    EXPECT_NE(loaded.Error().reason.find(c.reason), std::string::npos) << loaded.Error().reason;
  }
}

// --- Recorded solutions ---

struct BadSolution {
  const char* text;
  // Exact path of the faulty value within the JSON, with an index for array entries, such as
  // stroke.points[1].
  const char* field;
  const char* reason;
};

TEST_F(LevelFileTest, ABadSolutionNamesItsField) {
  // The first case also has too few points, yet the missing format is what gets reported. In the
  // last one the tap at 120 ms falls while the stroke begun at 100 ms is still down, and one
  // pointer cannot do both.
  const std::vector<BadSolution> cases = {
      {R"({"stroke": {"points": []}})", "format", "missing"},
      {R"({"format": 2})", "format", "expected 1"},
      {R"({"format": 1, "strokes": {}})", "strokes", "unknown key"},
      {R"({"format": 1, "stroke": {"points": [[0, 0], [1, 1]]}})", "stroke.points", "3 points or more"},
      {R"({"format": 1, "stroke": {"points": [[0, 0], [1], [2, 2]]}})", "stroke.points[1]", "[x, y]"},
      {R"({"format": 1, "stroke": {"startMs": -5}})", "stroke.startMs", "whole milliseconds"},
      {R"({"format": 1, "stroke": {"pointIntervalMs": 0}})", "stroke.pointIntervalMs", "at least 1"},
      {R"({"format": 1, "taps": [{"point": [0, 0]}]})", "taps[0].atMs", "missing"},
      {R"({"format": 1, "stroke": {"startMs": 100, "points": [[0, 0], [1, 0], [2, 0]]},
          "taps": [{"atMs": 120, "point": [0, 0]}]})", "taps[0].atMs", "inside the stroke"},
  };
  for (const BadSolution& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = (temp_.Path() / "level.solution.json").string();
    testsupport::WriteFile(path, c.text);
    engine::TemplateResult<game::LevelSolution> solution = game::LevelSolution::Read(path);
    ASSERT_FALSE(solution.Ok());
    EXPECT_EQ(solution.Error().field, c.field);
    EXPECT_NE(solution.Error().reason.find(c.reason), std::string::npos) << solution.Error().reason;
  }
}

// Follows one solution through three forms: the parsed file, the timed pointer steps, and the
// input script that the app parses back.
TEST_F(LevelFileTest, ASolutionIsReplayedThroughThePointerInOrder) {
  EXPECT_EQ(game::LevelSolution::PathFor("content/levels/level03.json"), "content/levels/level03.solution.json");
  const std::string path = (temp_.Path() / "level.solution.json").string();
  // The tap stands after the stroke in the file but happens earlier, which shows that the steps
  // are ordered by time and not by their place in the file.
  testsupport::WriteFile(path, R"({"format": 1, "note": "n",
      "stroke": {"startMs": 500, "pointIntervalMs": 20, "points": [[0, 0], [0.2, 0], [0.4, 0]]},
      "taps": [{"atMs": 100, "point": [1, 2]}]})");
  engine::TemplateResult<game::LevelSolution> read = game::LevelSolution::Read(path);
  ASSERT_TRUE(read.Ok()) << read.Error().Message();
  const game::LevelSolution& solution = read.Value();
  // Three points at 20 ms each from 500: down at 500, moves at 520 and 540, and the release one
  // interval after the last point, at 560.
  EXPECT_EQ(solution.StrokeEndMs(), 560);
  // The tap is over at 120, so the stroke's end is also the end of the whole solution.
  EXPECT_EQ(solution.EndMs(), 560);

  using engine::PointerPhase;
  const game::SolutionPlayer player(solution);
  std::vector<std::pair<std::int64_t, PointerPhase>> steps;
  // Reduced to time and phase, so that the whole sequence can be compared in one check.
  for (const game::SolutionPlayer::Step& step : player.Steps()) steps.emplace_back(step.atMs, step.phase);
  EXPECT_EQ(steps, (std::vector<std::pair<std::int64_t, PointerPhase>>{{100, PointerPhase::Down},
                                                                       {120, PointerPhase::Up},
                                                                       {500, PointerPhase::Down},
                                                                       {520, PointerPhase::Move},
                                                                       {540, PointerPhase::Move},
                                                                       {560, PointerPhase::Up}}));

  // The same input as a script for the app, which its own parser reads.
  engine::Camera* camera = Eng().CreateObject("Camera")->AddComponent<engine::Camera>();
  const std::string script = game::SolutionPlayer::ToInputScript(solution, *camera);
  std::string error;
  const auto commands = app::ParseInputScript(script, "solution", error);
  ASSERT_TRUE(commands.has_value()) << error << "\n" << script;
  ASSERT_EQ(commands->size(), 12u);  // each of the 6 steps after the wait that leads to it
  EXPECT_EQ(commands->at(0).kind, app::ScriptCommand::Kind::Wait);
  EXPECT_EQ(commands->at(0).durationMs, 100);
  EXPECT_EQ(commands->at(1).kind, app::ScriptCommand::Kind::Down);
  // The tap's point (1, 2) must come through the script's text and still equal the camera's own
  // conversion, so the script has to write coordinates precisely enough.
  EXPECT_EQ(commands->at(1).points[0], camera->WorldToScreenPoint(Vec2{1.0f, 2.0f}));
}

// --- The level host ---

TEST_F(LevelFileTest, TheHostPlaysALevelAndKeepsItsFirstOutcome) {
  // Created before the host, whose camera must then become the one the pointer input uses.
  engine::PointerInput input(Eng());
  game::LevelHost host(Eng(), loader_);
  ASSERT_TRUE(host.Load(Shipped("level01.json")));
  ASSERT_NE(host.Level(), nullptr);
  EXPECT_EQ(input.ActiveCamera(), host.Camera());
  EXPECT_EQ(host.Level()->_particleHandler.Get(), host.Effects());
  // Played: the line object has moved under the controller's transform.
  EXPECT_EQ(host.Level()->LineCreator()->_lineObj->Parent(), host.Controller());

  // Nothing drawn: the ball reaches the hero.
  Driver().RunUntil([&] { return host.FirstOutcome() != game::LevelHost::Outcome::None; }, 1000);
  EXPECT_EQ(host.FirstOutcome(), game::LevelHost::Outcome::Failed);
  // The failure has to come from play that lasted over a second, not from the moment of loading.
  EXPECT_GT(host.OutcomeMs(), 1000);

  // A new level replaces the old one at the end of the frame; only its outcome counts.
  game::LevelData* old = host.Level();
  // A handle turns false once its object is destroyed, which a raw pointer cannot tell. It is
  // taken before the second Load, while the old level surely exists.
  engine::Handle<engine::GameObject> oldObject(&old->Owner());
  ASSERT_TRUE(host.Load(Shipped("level04.json")));
  // Load clears the outcome at once, before any frame runs, so the first level's failure is not
  // taken for the new level's.
  EXPECT_EQ(host.FirstOutcome(), game::LevelHost::Outcome::None);
  Driver().RunFrame();
  EXPECT_FALSE(oldObject);
  EXPECT_EQ(host.Level()->LevelNumber(), 4);
}

// A bad file gives false, no level and a logged error naming the field.
TEST_F(LevelFileTest, TheHostReportsABadLevelFile) {
  game::LevelHost host(Eng(), loader_);
  EXPECT_FALSE(host.Load(std::string(INKGUARD_TEST_DATA_DIR) + "/levels/badfield.json"));
  EXPECT_EQ(host.Level(), nullptr);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LevelData._beforeFailDelay"));
}

}  // namespace
