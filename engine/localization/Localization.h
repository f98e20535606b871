#pragma once
// Terms of the game in each language: one table file per language, content/localization/<code>.json,
// a flat JSON object of term to text. The language codes are a fixed list; a code is looked up in
// that list and only the list's own entry ever names a file.
//
// Translate never fails: the current language's text, else the default language's, else the term
// itself (with a warning). An unknown, empty or missing code keeps the current language (with a
// warning). OnLanguageChanged is raised after every change of the current language.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Localization {
 public:
  static constexpr std::string_view kDefaultLanguage = "en";
  // The languages the game ships, in the order of their files.
  static std::span<const std::string_view> LanguageCodes();
  static bool IsKnownLanguage(std::string_view code);

  // The process-wide tables; the first use reads them from the content folder.
  static Localization& Get();

  // Reads every language's file from a folder; a missing or broken file leaves that language
  // empty, logged with the file and the reason.
  void LoadFromDirectory(const std::string& directory);
  // Replaces one language's table (tests, tools).
  void SetTable(std::string_view code, std::map<std::string, std::string, std::less<>> terms);

  std::string Translate(std::string_view term) const;
  // The text in one language only; nothing when that language lacks the term.
  std::optional<std::string> Lookup(std::string_view code, std::string_view term) const;

  const std::string& CurrentLanguage() const { return current_; }
  // Grows at every change of the current language: whatever depends on it (a kept text layout)
  // compares it to notice one.
  std::uint64_t LanguageSerial() const { return languageSerial_; }
  // Null keeps the current language, like an empty or unknown code.
  void SetCurrentLanguage(const char* code);
  void SetCurrentLanguage(std::string_view code);

  Event<>& OnLanguageChanged() { return onLanguageChanged_; }

  // Back to the default language and the content folder's tables (between tests).
  void Reset();

 private:
  Localization();
  void EnsureLoaded() const;

  mutable bool loaded_ = false;
  mutable std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
  std::string current_{kDefaultLanguage};
  std::uint64_t languageSerial_ = 0;
  std::string directory_;
  Event<> onLanguageChanged_;
};

// Puts the arguments in place of {0}, {1}, ... A brace that does not open a valid placeholder
// (a stray brace, an index with no argument) is copied as it stands, so a format never fails.
std::string FormatText(std::string_view format, std::span<const std::string> args);
inline std::string FormatText(std::string_view format, std::string arg0) {
  const std::string args[] = {std::move(arg0)};
  return FormatText(format, args);
}

}  // namespace engine
