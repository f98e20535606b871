/*
 * Turns terms into text through one table per language. Loading is put off until it is needed:
 * Lookup and SetTable call EnsureLoaded, which reads the folder once and then leaves the tables
 * alone until Reset. Translate makes at most two lookups, in the current language and then in the
 * default one. A change of language stores the code, raises the serial and only then tells the
 * listeners, so they read the new state. FormatText stands apart and uses no tables.
 */
#include "engine/localization/Localization.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 6> kCodes = {"en", "de", "es", "fr", "ru", "el"};

std::string DefaultDirectory() { return std::string(INKGUARD_CONTENT_DIR) + "/localization"; }

}  // namespace

std::span<const std::string_view> Localization::LanguageCodes() { return kCodes; }

bool Localization::IsKnownLanguage(std::string_view code) {
  for (std::string_view c : kCodes)
    if (c == code) return true;
  return false;
}

Localization::Localization() : directory_(DefaultDirectory()) {}

Localization& Localization::Get() {
  // The instance lives on the heap and is not deleted here, so it stays usable while other statics
  // are destroyed at exit. The lambda runs once, so the reset is registered once.
  static Localization* instance = [] {
    auto* l = new Localization();
    StaticReset::Register([l] { l->Reset(); });
    return l;
  }();
  return *instance;
}

void Localization::Reset() {
  current_ = std::string(kDefaultLanguage);
  // Counts as a change even if the default language was already current. The listeners are not
  // told.
  ++languageSerial_;
  directory_ = DefaultDirectory();
  tables_.clear();
  loaded_ = false;
}

void Localization::EnsureLoaded() const {
  if (loaded_) return;
  const_cast<Localization*>(this)->LoadFromDirectory(directory_);
}

void Localization::LoadFromDirectory(const std::string& directory) {
  directory_ = directory;
  // Set before the files are read, so a missing or broken file is logged once and not again at
  // every lookup.
  loaded_ = true;
  tables_.clear();
  for (std::string_view code : kCodes) {
    // The file name comes from the fixed list, never from a caller's code.
    const std::string path = StrCat(directory, "/", code, ".json");
    // Made before the file is opened: a language whose file fails still has a table, an empty one,
    // and Translate goes on to the default language.
    auto& table = tables_[std::string(code)];
    std::ifstream in(path);
    if (!in) {
      Log::Error(StrCat("Localization: cannot read ", path, ": file missing or unreadable"));
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off; text that does not parse gives a discarded value instead.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
      Log::Error(StrCat("Localization: ", path, ": not valid JSON"));
      continue;
    }
    if (!json.is_object()) {
      Log::Error(StrCat("Localization: ", path, ": the top level must be an object of term to text"));
      continue;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (!it.value().is_string()) {
        Log::Error(StrCat("Localization: ", path, ": term \"", it.key(), "\" skipped: its text must be a string"));
        continue;
      }
      table.emplace(it.key(), it.value().get<std::string>());
    }
  }
}

void Localization::SetTable(std::string_view code, std::map<std::string, std::string, std::less<>> terms) {
  // Load first: a lazy load coming later would clear the tables and lose the one set here.
  EnsureLoaded();
  if (!IsKnownLanguage(code)) {
    Log::Warning(StrCat("Localization: table for unknown language \"", code, "\" ignored"));
    return;
  }
  tables_[std::string(code)] = std::move(terms);
}

std::optional<std::string> Localization::Lookup(std::string_view code, std::string_view term) const {
  EnsureLoaded();
  auto table = tables_.find(code);
  if (table == tables_.end()) return std::nullopt;
  auto it = table->second.find(term);
  if (it == table->second.end()) return std::nullopt;
  return it->second;
}

std::string Localization::Translate(std::string_view term) const {
  if (auto text = Lookup(current_, term)) return *text;
  if (auto text = Lookup(kDefaultLanguage, term)) return *text;
  Log::Warning(StrCat("Localization: no translation for term \"", term, "\""));
  return std::string(term);
}

void Localization::SetCurrentLanguage(const char* code) {
  if (code == nullptr) {
    Log::Warning(StrCat("Localization: no language code given; keeping \"", current_, "\""));
    return;
  }
  SetCurrentLanguage(std::string_view(code));
}

void Localization::SetCurrentLanguage(std::string_view code) {
  if (code.empty() || !IsKnownLanguage(code)) {
    Log::Warning(StrCat("Localization: unknown language code \"", code, "\"; keeping \"", current_, "\""));
    return;
  }
  current_ = std::string(code);
  ++languageSerial_;
  onLanguageChanged_.Raise();
}

std::string FormatText(std::string_view format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      bool digits = false;
      // Reads at most four digits, which keeps the index from overflowing. "{12}" gives 12; in
      // "{12345}" reading stops at the 5, which is not a closing brace, so the text is copied as
      // it stands.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 4) {
        index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
        // The argument is appended without being scanned, so braces inside it are not taken for
        // placeholders.
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace engine
