/*
 * Turns the level list document into shared, immutable level templates kept in file order. Get
 * looks in a process-wide cache and calls Load on a miss; Load parses the document and passes each
 * entry to LevelTemplate::Load. The first bad entry ends the load with an error, so a caller gets
 * the whole list or none of it.
 */
#include "game/level/LevelListFile.h"

#include <unordered_map>

#include "engine/core/StrCat.h"
#include "engine/templates/DataFile.h"
#include "engine/templates/FieldReader.h"
#include "game/level/CharacterViewDataFile.h"

namespace game {

engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> LevelListFile::Load(const std::string& path) {
  const auto fail = [&path](std::string field, std::string reason) {
    return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  engine::TemplateResult<nlohmann::json> read =
      engine::ReadDataFile(path, CharacterViewDataFile::Resolve(path), kFormat, {"levels"});
  if (!read) return read.Error();
  const nlohmann::json& document = read.Value();
  const auto entries = document.find("levels");
  if (entries == document.end() || !entries->is_array()) return fail("levels", "expected an array");

  auto list = std::make_shared<LevelTemplateList>();
  std::unordered_map<int, std::size_t> seen;  // level number -> entry
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const nlohmann::json& entry = (*entries)[i];
    const std::string label = engine::StrCat("levels[", i, "]");
    if (!entry.is_string()) return fail(label, "expected a level file path, got " + engine::FieldReader::Describe(entry));
    // The name is checked before the file is opened, so a path that may not be listed is reported
    // as such and not as a read failure.
    if (std::string why = CharacterViewDataFile::WhyNotNamable(entry.get<std::string>()); !why.empty())
      return fail(label, "\"" + entry.get<std::string>() + "\": " + why);
    engine::TemplateResult<std::shared_ptr<const LevelTemplate>> level = LevelTemplate::Load(entry.get<std::string>());
    if (!level) return fail(label, "cannot read the level: " + level.Error().Message());
    const int number = level.Value()->LevelNumber;
    // emplace leaves an existing key alone, so it->second is still the earlier entry. With level
    // numbers 1, 2, 1 the error is put on levels[2] and names levels[0].
    if (auto [it, added] = seen.emplace(number, i); !added)
      return fail(label, engine::StrCat("level number ", number, " is also the number of levels[", it->second, "]"));
    list->push_back(level.Value());
  }
  return std::shared_ptr<const LevelTemplateList>(std::move(list));
}

engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> LevelListFile::Get(const std::string& path) {
  static engine::DataFileCache<LevelTemplateList> cache;
  // The cache is asked for the resolved path, while Load gets the path as the caller wrote it,
  // which is what its errors quote.
  return cache.Get(CharacterViewDataFile::Resolve(path), [&path] { return Load(path); });
}

}  // namespace game
