// levelcheck: checks level files for what the game relies on (see game/level/LevelChecker.h).
//
//   levelcheck [--host FILE] [--require-solution] [LEVEL...]
//
// Without files it checks every shipped level (content/levels), each with its recorded solution.
// Paths on the command line, the host's too, are taken from the working directory (the default host
// is content/scenes/levelhost.json). Prints one line per error and exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/level/LevelChecker.h"

int main(int argc, char** argv) {
  game::LevelChecker::Options options;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--host" && i + 1 < argc) {
      // As the shell sees it, like the level files; the checker itself reads relative paths under content/.
      options.hostTemplate = std::filesystem::absolute(argv[++i]).string();
    } else if (arg == "--require-solution") {
      options.requireSolution = true;
    } else if (arg == "--help" || (!arg.empty() && arg[0] == '-')) {
      std::fputs("usage: levelcheck [--host FILE] [--require-solution] [LEVEL...]\n", arg == "--help" ? stdout : stderr);
      return arg == "--help" ? 0 : 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    files = game::LevelChecker::ShippedLevels();
    options.requireSolution = true;
  }
  // The loader's own error lines repeat what is printed below.
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Log::SetSink([](const engine::LogEntry&) {});
  const std::vector<game::LevelCheckError> errors = game::LevelChecker(options).Check(files);
  for (const game::LevelCheckError& error : errors) std::printf("%s\n", error.Message().c_str());
  std::printf("%zu level file(s) checked, %zu error(s)\n", files.size(), errors.size());
  return errors.empty() ? 0 : 1;
}
