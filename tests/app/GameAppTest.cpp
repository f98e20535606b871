// The whole app in this process, headless: the demo scene, a level file, window events, scripts and
// pictures. The real executable's runs of the main scene are in EndToEndTest.cpp.
#include "app/GameApp.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/level/DebugConsole.h"
#include "game/level/GameController.h"
#include "game/level/LevelHost.h"
#include "game/level/LevelSolution.h"
#include "game/level/SolutionPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test gets its own fixture object, and with it a new log capture and temporary folder.
// Engine statics outlive the object, so they are reset on both sides: leftovers from an earlier
// test cannot leak in, and this test's cannot leak out.
class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest() { engine::ResetAllStatics(); }
  // The destructor body runs before the members are destroyed, so the log capture and the folder
  // still exist during this reset.
  ~GameAppTest() override { engine::ResetAllStatics(); }

  // Runs the app once from start to end and returns its exit code. A second call in one test
  // reuses the same data and cloud folders and overwrites last.png, so a test that compares two
  // runs must read the first picture before it starts the second.
  int RunHeadless(const std::string& script, std::optional<long long> frames = std::nullopt,
                  std::optional<std::string> level = std::nullopt, bool demo = false) {
    app::CommandLine options;
    options.level = std::move(level);
    options.demo = demo;
    options.headless = true;
    options.frames = frames;
    options.dataDir = (folder_.Path() / "data").string();
    options.cloudDir = (folder_.Path() / "cloud").string();
    options.screenshot = (folder_.Path() / "last.png").string();
    // With an empty script no script option is set, and such callers pass a frame count to bound
    // the run.
    if (!script.empty()) {
      testsupport::WriteFile(folder_.Path() / "play.txt", script);
      options.script = (folder_.Path() / "play.txt").string();
    }
    app::GameApp game(std::move(options));
    const int code = game.Run();
    // The outcome is copied while the game is still alive, because the level goes out of scope
    // with it. A run without a level gives None, which also replaces the outcome of an earlier
    // call.
    outcome_ = game.Level() != nullptr ? game.Level()->FirstOutcome() : game::LevelHost::Outcome::None;
    return code;
  }

  game::LevelHost::Outcome outcome_ = game::LevelHost::Outcome::None;

  engine::LogCapture log_;
  testsupport::TempFolder folder_;
};

TEST_F(GameAppTest, ScriptedStrokeIsDrawnAndPictured) {
  const std::string during = (folder_.Path() / "during.png").string();
  ASSERT_EQ(RunHeadless("wait 100\ndrag 100 400 250 330 450 380 300\nscreenshot " + during + "\nwait 100\n",
                        std::nullopt, std::nullopt, true),
            0)
      << log_.Dump();
  EXPECT_TRUE(std::filesystem::exists(during));
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "last.png"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "")) << log_.Dump();
  // The scene without a stroke looks different.
  const auto withStroke = testsupport::ReadFile(folder_.Path() / "last.png");
  ASSERT_EQ(RunHeadless("", 3, std::nullopt, true), 0);
  EXPECT_NE(testsupport::ReadFile(folder_.Path() / "last.png"), withStroke);
}

TEST_F(GameAppTest, ALevelFilePlaysItsRecordedStrokeFromAScript) {
  const std::string level = std::string(INKGUARD_CONTENT_DIR) + "/levels/level01.json";
  engine::TemplateResult<game::LevelSolution> solution = game::LevelSolution::Read(game::LevelSolution::PathFor(level));
  ASSERT_TRUE(solution.Ok()) << solution.Error().Message();
  std::string script;
  {
    // The camera is needed only to turn the recorded stroke into script text. The text outlives
    // this block, while the scratch engine is gone before the app starts.
    engine::Engine scratch;  // a default camera maps as the host's does: 10 units tall, centred
    engine::Camera* camera = scratch.CreateObject("Camera")->AddComponent<engine::Camera>();
    script = game::SolutionPlayer::ToInputScript(solution.Value(), *camera);
  }

  // The frame count must reach past the win. With a step of 0.02 s, 460 frames are 9.2 s, and the
  // 120 frames of the run without a stroke are 2.4 s, past its loss at 2.14 s.
  ASSERT_EQ(RunHeadless(script, 460, level), 0) << log_.Dump();  // won at 8.74 s
  EXPECT_EQ(outcome_, game::LevelHost::Outcome::Completed) << log_.Dump();
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "last.png"));
  // Without the stroke the hero is lost, and the last frame shows it.
  const auto won = testsupport::ReadFile(folder_.Path() / "last.png");
  ASSERT_EQ(RunHeadless("", 120, level), 0);  // lost at 2.14 s
  EXPECT_EQ(outcome_, game::LevelHost::Outcome::Failed);
  EXPECT_NE(testsupport::ReadFile(folder_.Path() / "last.png"), won);
}

TEST_F(GameAppTest, ABadLevelFileStopsTheStart) {
  EXPECT_EQ(RunHeadless("", 5, std::string(INKGUARD_TEST_DATA_DIR) + "/levels/badfield.json"), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LevelData._beforeFailDelay"));
}

// Records the application hooks it gets.
class Lifecycle : public engine::Component {
 public:
  // Kept in order of arrival, so one comparison checks the order, the count and the kind of the
  // calls.
  std::vector<std::string> seen;
  void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST_F(GameAppTest, WindowEventsReachTheEngine) {
  app::CommandLine options;
  options.headless = true;
  options.dataDir = (folder_.Path() / "data").string();
  app::GameApp game(std::move(options));
  // Start without Run leaves the loop out, so the events below reach the app only through
  // HandleEvent.
  ASSERT_TRUE(game.Start()) << log_.Dump();
  auto* lifecycle = game.GetEngine().CreateObject("Watcher")->AddComponent<Lifecycle>();
  const auto window = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  // HandleEvent returns true while the app should go on. Only the close and quit events below
  // return false.
  EXPECT_TRUE(game.HandleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_TRUE(game.HandleEvent(window(SDL_WINDOWEVENT_MINIMIZED)));
  EXPECT_TRUE(game.HandleEvent(window(SDL_WINDOWEVENT_MINIMIZED)));  // once only
  EXPECT_TRUE(game.HandleEvent(window(SDL_WINDOWEVENT_RESTORED)));
  EXPECT_TRUE(game.HandleEvent(window(SDL_WINDOWEVENT_SHOWN)));  // not minimised: nothing
  EXPECT_TRUE(game.HandleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED)));
  // Six events leave four entries: the second minimise and the shown event add nothing.
  EXPECT_EQ(lifecycle->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(game.HandleEvent(window(SDL_WINDOWEVENT_CLOSE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(game.HandleEvent(quit));
}

TEST_F(GameAppTest, BadScriptStopsTheRunWithItsLine) {
  EXPECT_EQ(RunHeadless("wait 10\ndrag 1 2\n"), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "play.txt:2: drag takes two or more points")) << log_.Dump();
}

TEST_F(GameAppTest, APictureThatCannotBeWrittenMakesTheRunFail) {
  // A regular file stands where the path needs a folder, so the write fails whatever rights the
  // user running the tests has.
  testsupport::WriteFile(folder_.Path() / "plain-file", "not a folder");
  const std::string blocked = (folder_.Path() / "plain-file" / "shot.png").string();
  EXPECT_EQ(RunHeadless("screenshot " + blocked + "\nwait 20\n", std::nullopt, std::nullopt, true), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "play.txt:1: screenshot: the picture could not be written"))
      << log_.Dump();

  // The same failure through the screenshot option instead of a script command. The options are
  // built by hand because RunHeadless sets its own picture path.
  app::CommandLine options;
  options.headless = true;
  options.demo = true;
  options.frames = 1;
  options.dataDir = (folder_.Path() / "data").string();
  options.screenshot = blocked;
  EXPECT_EQ(app::GameApp(std::move(options)).Run(), 1);
}

TEST_F(GameAppTest, FailedClickMakesTheRunFail) {
  EXPECT_EQ(RunHeadless("click Play\n"), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "play.txt:1: click Play")) << log_.Dump();
}

// The picker's panel joins the main scene and lists the level templates of its controller.
TEST_F(GameAppTest, TheLevelPickerShowsOverTheMainScene) {
  app::CommandLine options;
  options.headless = true;
  options.debugLevels = true;
  options.frames = 2;
  options.dataDir = (folder_.Path() / "data").string();
  options.cloudDir = (folder_.Path() / "cloud").string();
  app::GameApp game(std::move(options));
  ASSERT_TRUE(game.Start()) << log_.Dump();
  // Run is never called here, so one frame is stepped by hand before the scene is searched.
  game.GetEngine().RunFrame(0.02);
  const std::vector<game::DebugConsole*> pickers = game.GetEngine().FindComponents<game::DebugConsole>();
  // An assertion rather than an expectation, since front() on an empty vector is undefined.
  ASSERT_EQ(pickers.size(), 1u);
  const game::DebugConsole& picker = *pickers.front();
  ASSERT_TRUE(picker._controller && picker._levelsData);
  EXPECT_EQ(picker._levelsData->Options().size(), picker._controller->GetAllLevels().size());
  EXPECT_EQ(picker._levelsData->Options().front(), "Level01");
  EXPECT_NE(game.GetEngine().FindObject("LoadLevel"), nullptr);
  EXPECT_NE(game.GetEngine().FindObject("SkipLevel"), nullptr);
}

}  // namespace

namespace {

// SIGTERM and SIGINT used to be turned by SDL into a quit event that only the window loop reads:
// a headless run went on and could only be killed.
TEST_F(GameAppTest, AStopSignalEndsTheRunAtTheEndOfTheFrameWithThePreferencesFlushed) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    log_.Clear();
    app::CommandLine options;
    options.headless = true;
    // Far more frames than a test could wait for, so an early end has to come from the signal.
    options.frames = 1'000'000'000;
    options.dataDir = (folder_.Path() / "data").string();
    app::GameApp game(std::move(options));
    // Start must come before raise: a signal that is still at its default action would end the
    // whole test process.
    ASSERT_TRUE(game.Start()) << log_.Dump();
    game.GetEngine().Preferences()->SetString("last words", strsignal(signal));
    // The signal is already pending for the app when Run begins, so the run still completes one
    // frame and the log names frame 1.
    raise(signal);
    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, std::string("Stopping at the end of frame 1: ") + strsignal(signal)))
        << log_.Dump();
    // Read while the game object is still alive, so the flush must have happened within Run and
    // not in a destructor. The two signals have different texts, so the file left by the first
    // pass cannot satisfy the second.
    EXPECT_NE(testsupport::ReadFile(folder_.Path() / "data" / "preferences.json").find(strsignal(signal)),
              std::string::npos);
  }
}

TEST_F(GameAppTest, TheHeadlessExecutableExitsCleanlyOnSigterm) {
  const std::filesystem::path started = folder_.Path() / "started.png";
  // The picture comes first as a sign of life. Waits are in milliseconds: 86400000 / 1000 / 3600
  // is 24 hours.
  testsupport::WriteFile(folder_.Path() / "long.txt", "screenshot " + started.string() + "\nwait 86400000\n");
  const std::string data = (folder_.Path() / "data").string();
  const std::string script = (folder_.Path() / "long.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    // The dummy drivers let the child run on a machine without a display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Leak reports of the system's graphics and D-Bus libraries are not ours.
    setenv("LSAN_OPTIONS", "suppressions=" INKGUARD_LSAN_SUPPRESSIONS, 1);
    execl(INKGUARD_EXECUTABLE, INKGUARD_EXECUTABLE, "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit keeps the child from returning into the test runner or
    // running the parent's exit handlers.
    _exit(127);
  }
  // This also guards the kill below: fork returns -1 on failure, and kill with -1 signals every
  // process the user may signal.
  ASSERT_GT(pid, 0);
  // Its first frame's picture says the loop is running; the run itself would last a day.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  bool exited = false;
  while (!std::filesystem::exists(started) && std::chrono::steady_clock::now() < giveUp) {
    // WNOHANG gives 0 while the child runs and its pid once it has ended and been reaped.
    if ((exited = waitpid(pid, &status, WNOHANG) == pid)) break;
    std::this_thread::yield();
  }
  // A reaped pid may be reused by another process, so the test must stop here before it sends a
  // signal.
  ASSERT_FALSE(exited) << "the run ended by itself";
  kill(pid, SIGTERM);
  while (std::chrono::steady_clock::now() < giveUp) {
    if ((exited = waitpid(pid, &status, WNOHANG) == pid)) break;
    std::this_thread::yield();
  }
  // A child that ignored SIGTERM is killed and reaped, so no day-long process stays behind. The
  // flag stays false, so the assertion below still fails the test.
  if (!exited) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(exited) << "the run did not stop on SIGTERM";
  // Death by the signal itself makes WIFEXITED false, so this passes only if the program handled
  // SIGTERM and returned 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
