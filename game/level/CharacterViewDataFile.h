#pragma once
// The character looks as a data file (content/characters/views.json):
//
//   {"format": 1, "_charactersData": [
//     {"CharacterType": "Bully",
//      "Stage1": {"texture": "art/characters/bully-normal.svg", "size": [1, 1]},
//      "Stage2": {...}, "Stage3": {...}, "StageEmotion": {...}}, ...]}
//
// Sprites take the template sprite shape (texture, size, pivot; null for none). Paths are under
// content/ unless absolute. Files are read once per process and shared by every level that names
// them; a failed read is not kept, so a fixed file is read again.

#include <memory>
#include <string>

#include "engine/templates/TemplateError.h"
#include "game/level/CharacterViewData.h"

namespace game {

class CharacterViewDataFile {
 public:
  static constexpr int kFormat = 1;
  static constexpr const char* kDefaultPath = "characters/views.json";

  // Reads and checks the file; errors name the file, the entry and the field.
  static engine::TemplateResult<std::shared_ptr<const CharacterViewData>> Load(const std::string& path);
  // Load through the process-wide cache (cleared with the statics).
  static engine::TemplateResult<std::shared_ptr<const CharacterViewData>> Get(const std::string& path);

  // A path under content/ (or an absolute one) as a file path.
  static std::string Resolve(const std::string& path);
  // Why a path that a data file names may not be read (absolute, leaving content/, or reaching
  // out through a link); empty when it may. Code and tools may still give absolute paths.
  static std::string WhyNotNamable(const std::string& path);
  // Where content/ is: the source tree's unless set (tests and tools may point elsewhere).
  static const std::string& ContentDir();
  static void SetContentDir(std::string directory);
};

}  // namespace game
