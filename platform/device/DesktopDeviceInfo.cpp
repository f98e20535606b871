/*
 * Turns small system files into text fit for a label. ReadSmallFile gives a bounded piece of raw
 * text, PrettyNameFromOsRelease picks the name out of os-release text, and ForDisplay cleans the
 * result. The test for an empty answer comes after the cleaning, so a file holding only blanks
 * falls back just as an unreadable one does.
 */
#include "platform/device/DesktopDeviceInfo.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

constexpr std::size_t kMaxFileBytes = 16 * 1024;

// At most kMaxFileBytes of a file; nothing when it cannot be opened.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxFileBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read with the end and fail bits set, which is normal
  // here. Only bad() means a real error, and gcount() gives the bytes that arrived.
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Printable text for a label: control characters dropped, runs of blanks made one space, the ends
// trimmed, the length cut at a character boundary.
std::string ForDisplay(const std::string& raw) {
  std::string out;
  for (const char ch : raw) {
    // Where char is signed, the bytes of a non-ASCII character are negative and would pass for
    // control characters below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      // Line ends and tabs separate words, so they become a space instead of vanishing: "A\r\n B"
      // gives "A B".
      if ((c == '\t' || c == '\n' || c == '\r') && !out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    if (c == ' ' && out.empty()) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > DesktopDeviceInfo::kMaxLength) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to where one
    // starts. With a two-byte character at 95 and 96, the cut moves from 96 to 95 and drops it
    // whole.
    std::size_t cut = DesktopDeviceInfo::kMaxLength;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

}  // namespace

std::string PrettyNameFromOsRelease(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // The 12 characters include the equals sign, so a longer key that starts the same way does not
    // match.
    if (line.compare(start, 12, "PRETTY_NAME=") != 0) continue;
    std::string value = line.substr(start + 12);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    std::string out;
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
      const char quote = value.front();
      // Reading stops at the matching quote and ignores what follows: "My \"OS\"" # x gives My
      // "OS". Without a closing quote the rest of the line is taken.
      for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == quote) break;
        // Inside double quotes a backslash keeps the next of " \ $ ` as it is.
        if (quote == '"' && c == '\\' && i + 1 < value.size() &&
            std::string_view("\"\\$`").find(value[i + 1]) != std::string_view::npos) {
          out += value[++i];
          continue;
        }
        out += c;
      }
    } else {
      out = value;
    }
    found = out;  // the last assignment counts, as in a shell
  }
  return found;
}

DesktopDeviceInfo::DesktopDeviceInfo(DeviceInfoPaths paths, std::string version)
    : paths_(std::move(paths)), version_(ForDisplay(version)) {
  if (version_.empty()) version_ = "Unknown";
}

std::string DesktopDeviceInfo::BuildVersion() {
#ifdef INKGUARD_VERSION
  return INKGUARD_VERSION;
#else
  return "Unknown";
#endif
}

std::string DesktopDeviceInfo::DeviceModel() const {
  const auto text = ReadSmallFile(paths_.productName);
  std::string model = text ? ForDisplay(*text) : std::string();
  return model.empty() ? "Unknown" : model;
}

std::string DesktopDeviceInfo::OperatingSystem() const {
  // The fallback is tried when the first file cannot be read, and also when it yields no usable
  // name.
  for (const std::string* path : {&paths_.osRelease, &paths_.osReleaseFallback}) {
    const auto text = ReadSmallFile(*path);
    if (!text) continue;
    std::string name = ForDisplay(PrettyNameFromOsRelease(*text));
    if (!name.empty()) return name;
  }
  return "Linux";
}

}  // namespace platform
