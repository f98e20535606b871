/*
 * Decides whether an address may be opened. Open runs CheckUrl first and passes the address to the
 * subclass's Launch only if it holds; otherwise it logs the reason with an escaped form of the
 * address.
 */
#include "platform/url/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The address as it may be shown in a log line: control characters escaped, long ones cut.
std::string Printable(std::string_view url) {
  // Counts bytes of the address, not of the output, where an escaped byte takes four characters.
  constexpr std::size_t kMaxShown = 200;
  std::string out;
  for (std::size_t i = 0; i < url.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    // A newline, 0x0a, is shown as \x0a, so an address cannot break the log line.
    if (c < 0x20 || c >= 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace

bool CheckUrl(std::string_view url, std::string& why) {
  constexpr std::size_t kMaxLength = 2048;
  if (url.empty()) {
    why = "the address is empty";
    return false;
  }
  if (url.size() > kMaxLength) {
    why = "the address is longer than 2048 characters";
    return false;
  }
  if (url.front() == '-') {
    why = "the address starts with '-'";
    return false;
  }
  for (const char ch : url) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
    const auto c = static_cast<unsigned char>(ch);
    // Tested before the control characters, because tab and newline lie below 0x20 too and deserve
    // the more exact reason.
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      why = "the address holds whitespace";
      return false;
    }
    if (c < 0x20 || c == 0x7f) {
      why = "the address holds a control character";
      return false;
    }
    if (c >= 0x80) {
      why = "the address holds a character outside ASCII (percent-encode it)";
      return false;
    }
  }
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) schemeLength = 8;
  else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
  else {
    why = "only http and https addresses are opened";
    return false;
  }
  const std::string_view rest = url.substr(schemeLength);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    why = "the address has no host";
    return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  std::string why;
  if (!CheckUrl(url, why)) {
    engine::Log::Error(engine::StrCat("Open URL \"", Printable(url), "\" refused: ", why));
    return false;
  }
  return Launch(std::string(url));
}

}  // namespace platform
