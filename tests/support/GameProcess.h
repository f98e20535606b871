#pragma once
// Runs the real inkguard executable, as a player's machine would, inside one test's temporary
// folder: headless (SDL's dummy drivers, fixed 0.02 s frames, so every run is the same), with a
// data folder and a cloud folder of its own, a script, URL opening as log lines, and a cap on the
// frames so that a run always ends. Afterwards the test reads what the run left: its log, its
// exit code, the saved record and cloud copy, and its pictures.
//
//   testsupport::TempFolder folder;
//   testsupport::GameProcess game(folder.Path());
//   auto run = game.Play("wait 4500\nscreenshot " + game.File("loading.png") + "\nwait 1700\nquit\n");
//   EXPECT_EQ(run.exitCode, 0) << run.log;

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace testsupport {

class GameProcess {
 public:
  struct Run {
    int exitCode = -1;
    std::string log;  // stdout and stderr
    // The log has this line, as the game wrote it ("Open Loading").
    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    // Where the text first stands in the log; npos when it does not.
    std::size_t Where(const std::string& text) const { return log.find(text); }
  };

  // data/ and cloud/ under the folder are the run's; several runs of one GameProcess share them,
  // as the runs of one install do.
  explicit GameProcess(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path DataDir() const { return folder_ / dataName_; }
  // Later runs use another data folder under the test's folder, with the same cloud folder: a new
  // install on a device that shares the player's cloud.
  void UseDataFolder(const std::string& name) { dataName_ = name; }
  std::filesystem::path CloudDir() const { return folder_ / "cloud"; }
  // A file in the test's folder, for screenshots.
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  // The picture of the last frame of the latest run.
  std::string LastPicture() const { return File("last.png"); }

  // Plays a script headless; extra arguments go after the usual ones. The run stops at the
  // script's quit, when the script is over, or after maxFrames frames.
  Run Play(const std::string& script, const std::vector<std::string>& extra = {}, long long maxFrames = 2000) {
    const std::string scriptFile = File("script-" + std::to_string(++runs_) + ".txt");
    WriteFile(scriptFile, script);
    std::vector<std::string> args = {"--headless",     "--data-dir",  DataDir().string(), "--cloud-dir",
                                     CloudDir().string(), "--script",  scriptFile,         "--screenshot",
                                     LastPicture(),     "--frames",    std::to_string(maxFrames),
                                     "--url-opening=log"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Launch(args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  }

  // Runs the executable with exactly these arguments and extra NAME=VALUE environment entries
  // (NAME= alone removes a variable). With xvfb-run as the wrapper, `screen` is its display's size.
  Run Launch(const std::vector<std::string>& args, const std::vector<std::string>& environment,
             const std::string& wrapper = "", const std::string& screen = "1366x768x24") {
    std::vector<std::string> argv;
    if (!wrapper.empty()) argv.push_back(wrapper);
    argv.push_back(INKGUARD_EXECUTABLE);
    argv.insert(argv.end(), args.begin(), args.end());
    if (!wrapper.empty()) argv.insert(argv.begin() + 1, {"-a", "-s", "-screen 0 " + screen});

    std::vector<std::string> env = Environment(environment);
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string logFile = File("run-" + std::to_string(++runs_) + ".log");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = wrapper.empty() ? posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envp.data())
                                        : posix_spawnp(&pid, argp[0], &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    Run run;
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argp[0] << ": " << std::strerror(spawned);
      return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.log = ReadFile(logFile);
    return run;
  }

  // The record's text under the preference key "Save" in the data folder, read as the game reads
  // it; none when absent.
  std::optional<std::string> SavedRecord() const {
    engine::SystemWallClock clock;
    engine::FilePreferenceStore prefs(DataDir(), clock);
    if (!prefs.HasKey("Save")) return std::nullopt;
    return prefs.GetString("Save");
  }
  // Puts a record into the data folder, as an earlier run would have saved it.
  void SeedRecord(const std::string& text) const {
    std::filesystem::create_directories(DataDir());
    engine::SystemWallClock clock;
    engine::FilePreferenceStore prefs(DataDir(), clock);
    prefs.SetString("Save", text);
  }
  // Stores an age in the data folder, as an earlier run's age screen would have: the run skips it.
  void SeedAge(int age) const {
    std::filesystem::create_directories(DataDir());
    engine::SystemWallClock clock;
    engine::FilePreferenceStore prefs(DataDir(), clock);
    prefs.SetInt("user_age", age);
  }
  // The age the age screen stored; none when absent.
  std::optional<int> StoredAge() const {
    engine::SystemWallClock clock;
    engine::FilePreferenceStore prefs(DataDir(), clock);
    if (!prefs.HasKey("user_age")) return std::nullopt;
    return prefs.GetInt("user_age");
  }
  // The cloud copy's text under the key "CrashData"; none when absent.
  std::optional<std::string> CloudRecord() const { return StringIn(CloudDir() / "cloud.json", "CrashData"); }

  // One pixel of a picture as RGBA bytes, in the picture's pixels (the 540x960 reference headless).
  static std::optional<SDL_Color> PixelOf(const std::string& picture, int x, int y) {
    engine::SurfacePtr loaded(IMG_Load(picture.c_str()));
    if (loaded == nullptr) return std::nullopt;
    engine::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) return std::nullopt;
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }

 private:
  static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<std::string> all = changes;
    // Leak reports of the system's graphics and D-Bus libraries are not ours.
    std::string lsan = "LSAN_OPTIONS=suppressions=" + std::string(INKGUARD_LSAN_SUPPRESSIONS);
    if (const char* existing = std::getenv("LSAN_OPTIONS"); existing != nullptr && *existing != '\0')
      lsan += std::string(":") + existing;
    all.push_back(lsan);
    for (const std::string& change : all) {
      const std::string name = change.substr(0, change.find('=') + 1);
      std::erase_if(env, [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
      if (change.size() > name.size()) env.push_back(change);
    }
    return env;
  }

  static std::optional<std::string> StringIn(const std::filesystem::path& file, const std::string& key) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const auto json = nlohmann::json::parse(ReadFile(file), nullptr, false);
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return std::nullopt;
    return json[key].get<std::string>();
  }

  std::filesystem::path folder_;
  std::string dataName_ = "data";
  int runs_ = 0;
};

}  // namespace testsupport
