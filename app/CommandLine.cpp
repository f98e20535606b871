/*
 * Turns the argument list into a CommandLine in one pass from left to right, then refuses
 * combinations of flags that contradict each other. The first problem ends the parse with its
 * reason in `error` and no result, so a caller never gets a half-filled CommandLine. Platform
 * settings are only tried out here; they travel on as text, and GameApp applies them once the data
 * folder's settings file has been read.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/PanelOpener.h"
#include "platform/PlatformSettings.h"

namespace app {

const char* CommandLineUsage() {
  return "usage: inkguard [flags]\n"
         "  --headless          no window: SDL's dummy drivers, frames drawn by the engine in memory\n"
         "  --software          draw the window with the engine's software path even on a GPU\n"
         "  --frames N          run N frames, then stop\n"
         "  --data-dir DIR      the data folder (preferences, pictures)\n"
         "  --cloud-dir DIR     the folder of the cloud stand-in\n"
         "  --screenshot FILE   write the last frame as PNG\n"
         "  --script FILE       play timed input from a file (wait, down, move, up, drag, click, screenshot, quit)\n"
         "  --level FILE        play one level file (content/levels/levelNN.json) with the mouse\n"
         "  --demo              the demo scene: draw strokes that fall\n"
         "  --debug-levels      show the test level picker over the main scene\n"
         "  --open-panel NAME   once the game is up, open a screen no button of the game opens:\n"
         "                      End (the end screen), Raiting (the rating screen) or BuyPopup (the booster popup)\n"
         "  --NAME=VALUE        a setting of the desktop kits, as in platform.json (--sign-in=never,\n"
         "                      --url-opening=log, ...; see docs/platform.md)\n"
         "  --help              this list\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine out;
  bool seenHeadless = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument as this flag's value and moves i past it, so the loop does not read
    // it as a flag. A target that is already filled means the flag came before. On failure neither
    // the target nor i has changed.
    const auto value = [&](std::optional<std::string>& into) {
      if (into) {
        error = flag + " is given twice";
        return false;
      }
      // An argument that starts with "--" counts as a missing value: "--script --demo" fails here
      // instead of naming a file "--demo". A single dash passes, so "--frames -5" gets as far as
      // the number check.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = flag + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (flag == "--headless") {
      if (seenHeadless) {
        error = "--headless is given twice";
        return std::nullopt;
      }
      seenHeadless = out.headless = true;
    } else if (flag == "--frames") {
      // The text lands in a new local each time, so value() cannot notice a repeated flag; the
      // test of out.frames does that instead.
      std::optional<std::string> text;
      if (out.frames) {
        error = "--frames is given twice";
        return std::nullopt;
      }
      if (!value(text)) return std::nullopt;
      long long n = 0;
      // from_chars stops at the first character that does not fit, so the end pointer must also
      // reach the end of the text: "12x" yields 12 but stops at the x and is refused. A number too
      // large for long long comes back as an error in ec.
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
      if (ec != std::errc() || end != text->data() + text->size() || n < 1) {
        error = "--frames needs a whole number of at least 1, got \"" + *text + "\"";
        return std::nullopt;
      }
      out.frames = n;
    } else if (flag == "--data-dir") {
      if (!value(out.dataDir)) return std::nullopt;
    } else if (flag == "--cloud-dir") {
      if (!value(out.cloudDir)) return std::nullopt;
    } else if (flag == "--screenshot") {
      if (!value(out.screenshot)) return std::nullopt;
    } else if (flag == "--script") {
      if (!value(out.script)) return std::nullopt;
    } else if (flag == "--level") {
      if (!value(out.level)) return std::nullopt;
    } else if (flag == "--software") {
      if (out.software) {
        error = "--software is given twice";
        return std::nullopt;
      }
      out.software = true;
    } else if (flag == "--demo") {
      if (out.demo) {
        error = "--demo is given twice";
        return std::nullopt;
      }
      out.demo = true;
    } else if (flag == "--debug-levels") {
      if (out.debugLevels) {
        error = "--debug-levels is given twice";
        return std::nullopt;
      }
      out.debugLevels = true;
    } else if (flag == "--open-panel") {
      if (!value(out.openPanel)) return std::nullopt;
      // GameApp::LoadScene dereferences StateNamed's result without testing it, so a name it does
      // not know must be stopped here.
      if (!PanelOpener::StateNamed(*out.openPanel)) {
        error = "--open-panel opens End, Raiting or BuyPopup, not \"" + *out.openPanel + "\"";
        return std::nullopt;
      }
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this flag, so a bad argument further along still fails the whole
      // command line.
      out.help = true;
    } else if (const std::size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      platform::PlatformSettings scratch;
      std::string why;
      // For "--sign-in=never" eq is 9: the name is the 7 characters from index 2, "sign-in", and
      // the value is what follows the first '=', "never". The scratch object is thrown away; the
      // call only tells whether the setting is accepted.
      if (!platform::ApplyPlatformSetting(std::string_view(flag).substr(2, eq - 2), std::string_view(flag).substr(eq + 1),
                                          scratch, why)) {
        error = flag + ": " + why;
        return std::nullopt;
      }
      out.platformFlags.push_back(flag);
    } else {
      error = "unknown argument \"" + flag + "\"";
      return std::nullopt;
    }
  }
  // The combinations are checked after the loop so that the order of the flags does not matter.
  if (out.demo && out.level) {
    error = "--level and --demo each choose the scene; give one";
    return std::nullopt;
  }
  if (out.debugLevels && (out.demo || out.level)) {
    error = "--debug-levels shows the level picker of the main scene; not with --level or --demo";
    return std::nullopt;
  }
  if (out.openPanel && (out.demo || out.level)) {
    error = "--open-panel opens a screen of the main scene; not with --level or --demo";
    return std::nullopt;
  }
  return out;
}

}  // namespace app
