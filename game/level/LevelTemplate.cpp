/*
 * Parses a level file once and picks out the root's name and level number without building any
 * objects. The parsed template is kept in the result, so instances can be made from it later. The
 * first LevelData component of the root decides the number, and a root without one is an error.
 */
#include "game/level/LevelTemplate.h"

#include <cstdint>
#include <limits>

#include "engine/core/StrCat.h"
#include "engine/templates/FieldReader.h"
#include "game/level/CharacterViewDataFile.h"

namespace game {

engine::TemplateResult<std::shared_ptr<const LevelTemplate>> LevelTemplate::Load(const std::string& path) {
  engine::TemplateResult<std::shared_ptr<const engine::Template>> parsed =
      engine::Template::Load(CharacterViewDataFile::Resolve(path), engine::Template::Kind::Object);
  if (!parsed) {
    // Parsing worked on the resolved path; the error is changed to name the file as the caller
    // wrote it.
    engine::TemplateError error = parsed.Error();
    error.file = path;
    return error;
  }
  const nlohmann::json& root = parsed.Value()->Roots().at(0);
  const auto fail = [&path](std::string objectPath, std::string field, std::string reason) {
    return engine::TemplateError{path, std::move(objectPath), std::move(field), std::move(reason)};
  };
  if (!root.is_object()) return fail({}, "root", "expected an object, got " + engine::FieldReader::Describe(root));
  const auto name = root.find("name");
  if (name == root.end() || !name->is_string()) return fail({}, "root.name", "expected a string");

  auto level = std::make_shared<LevelTemplate>();
  level->path = path;
  level->name = name->get<std::string>();
  level->parsed = parsed.Value();
  const auto components = root.find("components");
  if (components != root.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      if (!component.is_object() || component.value("type", std::string()) != "LevelData") continue;
      const auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object()) return std::shared_ptr<const LevelTemplate>(level);  // the number stays at its default
      const auto number = fields->find("_levelnumber");
      // A missing number is not an error and leaves LevelNumber at 0. In a level list, two such
      // files therefore clash as duplicates of number 0.
      if (number == fields->end()) return std::shared_ptr<const LevelTemplate>(level);
      // The parser stores non-negative integers as unsigned, and these are compared as unsigned
      // because a huge one would turn negative in a signed type and seem to fit. So 3000000000 is
      // refused, -5 passes through the signed branch, and 3.0 is refused as it is not an integer.
      const bool fits =
          number->is_number_unsigned()
              ? number->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
              : number->is_number_integer() && number->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    number->get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) return fail(level->name, "LevelData._levelnumber", "expected an integer that fits in 32 bits");
      level->LevelNumber = static_cast<int>(number->get<std::int64_t>());
      return std::shared_ptr<const LevelTemplate>(level);
    }
  }
  // Reached when components is missing, is not an array, or holds no LevelData.
  return fail(level->name, "components", "the root object has no LevelData");
}

}  // namespace game
