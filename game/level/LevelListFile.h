#pragma once
// The ordered list of the shipped level templates as a data file (content/levels/levels.json):
//
//   {"format": 1, "levels": ["levels/level01.json", "levels/level02.json", ...]}
//
// The order is the play order: the order in which the level controller seeds the saved counters
// (and so the order in which a new player meets the levels) and the order of the test picker.
// Every listed file is read and its level number taken; a file that cannot be read, or two
// templates with the same number, refuse the whole list. Lists are read once per process; a failed
// read is not kept, so a fixed file is read again.

#include <memory>
#include <string>

#include "engine/templates/TemplateError.h"
#include "game/level/LevelTemplate.h"

namespace game {

class LevelListFile {
 public:
  static constexpr int kFormat = 1;
  static constexpr const char* kDefaultPath = "levels/levels.json";

  // Errors name the list, the entry and the reason (a listed file's own error is quoted).
  static engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> Load(const std::string& path);
  // Load through the process-wide cache (cleared with the statics).
  static engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> Get(const std::string& path);
};

}  // namespace game
