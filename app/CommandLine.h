#pragma once
// The inkguard command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;
  // A window drawn with the engine's own software path even where a GPU would draw it.
  bool software = false;
  // Frames to run before stopping; none: until the window closes, the script quits or (headless)
  // the script is over.
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  std::optional<std::string> cloudDir;
  std::optional<std::string> screenshot;  // PNG of the last frame
  std::optional<std::string> script;      // timed input, see InputScript.h
  std::optional<std::string> level;       // a level file to play instead of the main scene
  bool demo = false;                      // the demo scene instead of the main scene
  bool debugLevels = false;               // the main scene with the test level picker over it
  std::optional<std::string> openPanel;   // End, Raiting or BuyPopup: opened once the game is up
  // Settings of the desktop kits given as --name=value (docs/platform.md), checked, in order; they
  // are applied after the data folder's platform.json.
  std::vector<std::string> platformFlags;
  bool help = false;
};

// Parses the arguments after the program name. Nullopt with the reason in `error` for an unknown
// flag, a missing or bad value, a flag given twice, --level with --demo, or --debug-levels or
// --open-panel with either (both work on the main scene).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The flags, one per line, for --help and for errors.
const char* CommandLineUsage();

}  // namespace app
