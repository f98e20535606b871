#include "game/level/LevelListFile.h"

#include <map>
#include <unordered_map>

#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonFile.h"
#include "game/level/CharacterViewDataFile.h"

namespace game {
namespace {

struct Statics {
  std::map<std::string, std::shared_ptr<const LevelTemplateList>, std::less<>> cache;
  engine::StaticReset::Id resetId = engine::StaticReset::Register([] { Get().cache.clear(); });
  static Statics& Get() {
    static Statics statics;
    return statics;
  }
};

}  // namespace

engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> LevelListFile::Load(const std::string& path) {
  const auto fail = [&path](std::string field, std::string reason) {
    return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  engine::TemplateResult<nlohmann::json> read = engine::ReadJsonFile(CharacterViewDataFile::Resolve(path));
  if (!read) {
    engine::TemplateError error = read.Error();
    error.file = path;
    return error;
  }
  const nlohmann::json& document = read.Value();
  if (!document.is_object())
    return fail({}, "expected an object at the top, got " + engine::FieldReader::Describe(document));
  for (const auto& [key, value] : document.items())
    if (key != "format" && key != "levels") return fail(key, "unknown key");
  const auto format = document.find("format");
  if (format == document.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat)
    return fail("format", engine::StrCat("expected ", kFormat));
  const auto entries = document.find("levels");
  if (entries == document.end() || !entries->is_array()) return fail("levels", "expected an array");

  auto list = std::make_shared<LevelTemplateList>();
  std::unordered_map<int, std::size_t> seen;  // level number -> entry
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const nlohmann::json& entry = (*entries)[i];
    const std::string label = engine::StrCat("levels[", i, "]");
    if (!entry.is_string()) return fail(label, "expected a level file path, got " + engine::FieldReader::Describe(entry));
    engine::TemplateResult<std::shared_ptr<const LevelTemplate>> level = LevelTemplate::Load(entry.get<std::string>());
    if (!level) return fail(label, "cannot read the level: " + level.Error().Message());
    const int number = level.Value()->LevelNumber;
    if (auto [it, added] = seen.emplace(number, i); !added)
      return fail(label, engine::StrCat("level number ", number, " is also the number of levels[", it->second, "]"));
    list->push_back(level.Value());
  }
  return std::shared_ptr<const LevelTemplateList>(std::move(list));
}

engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> LevelListFile::Get(const std::string& path) {
  Statics& statics = Statics::Get();
  const std::string key = CharacterViewDataFile::Resolve(path);
  if (auto it = statics.cache.find(key); it != statics.cache.end()) return it->second;
  engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> loaded = Load(path);
  if (loaded) statics.cache.emplace(key, loaded.Value());
  return loaded;
}

}  // namespace game
