#pragma once
// One entry of the settings' language carousel, as the scene authors it.

#include <string>

namespace game {

struct LanguageData {
  // The language's display name; nothing reads it (the carousel's label shows the term of the
  // language itself).
  std::string Name;
  // The language code handed to the terms and kept in SaveData::Language.
  std::string tag;
  // Meant to be the entry's position in the list; a differing value is reported when the scene is
  // read, and the carousel goes by the position.
  int id = 0;
};

}  // namespace game
