#pragma once
// One level template of the controller's list: the parsed level file, with what the controller
// and the test picker read of it before any instance exists (its number and its root's name).
// Instances are made from `parsed`, so a level replayed ten times is read once.

#include <memory>
#include <string>
#include <vector>

#include "engine/templates/Template.h"
#include "engine/templates/TemplateError.h"

namespace game {

struct LevelTemplate {
  std::string path;  // as listed: under content/ unless absolute
  std::string name;  // the root object's name ("Level03"): what the test picker shows
  int LevelNumber = 0;
  std::shared_ptr<const engine::Template> parsed;

  // Reads and checks the file's outer shape and its root's LevelData number; the rest of the file
  // is checked when an instance is built. Errors name the file, the object and the field.
  static engine::TemplateResult<std::shared_ptr<const LevelTemplate>> Load(const std::string& path);
};

using LevelTemplateList = std::vector<std::shared_ptr<const LevelTemplate>>;

}  // namespace game
