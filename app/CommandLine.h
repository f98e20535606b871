#pragma once
// The inkguard command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;
  // Frames to run before stopping; none: until the window closes, the script quits or (headless)
  // the script is over.
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  std::optional<std::string> cloudDir;
  std::optional<std::string> screenshot;  // PNG of the last frame
  std::optional<std::string> script;      // timed input, see InputScript.h
  std::optional<std::string> level;       // a level file to play instead of the demo scene
  bool help = false;
};

// Parses the arguments after the program name. Nullopt with the reason in `error` for an unknown
// flag, a missing or bad value, or a flag given twice.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The flags, one per line, for --help and for errors.
const char* CommandLineUsage();

}  // namespace app
