#include "game/level/CharacterViewDataFile.h"

#include <map>

#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonFile.h"

namespace game {

namespace {

struct Statics {
  std::string contentDir = INKGUARD_CONTENT_DIR;
  std::map<std::string, std::shared_ptr<const CharacterViewData>, std::less<>> cache;
  engine::StaticReset::Id resetId = engine::StaticReset::Register([] {
    Statics& s = Get();
    s.contentDir = INKGUARD_CONTENT_DIR;
    s.cache.clear();
  });
  static Statics& Get() {
    static Statics statics;
    return statics;
  }
};

const engine::ComponentRegistry& KindNames() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.RegisterEnum<CharacterType>("CharacterType", {{"Bully", CharacterType::Bully},
                                                    {"Mursday", CharacterType::Mursday},
                                                    {"Melon", CharacterType::Melon},
                                                    {"Bench", CharacterType::Bench},
                                                    {"Marmon", CharacterType::Marmon},
                                                    {"Tigra", CharacterType::Tigra},
                                                    {"Simba", CharacterType::Simba}});
    return r;
  }();
  return registry;
}

}  // namespace

std::string CharacterViewDataFile::Resolve(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return ContentDir() + "/" + path;
}

const std::string& CharacterViewDataFile::ContentDir() { return Statics::Get().contentDir; }

void CharacterViewDataFile::SetContentDir(std::string directory) { Statics::Get().contentDir = std::move(directory); }

engine::TemplateResult<std::shared_ptr<const CharacterViewData>> CharacterViewDataFile::Load(const std::string& path) {
  const auto fail = [&path](std::string field, std::string reason) {
    return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  engine::TemplateResult<nlohmann::json> read = engine::ReadJsonFile(Resolve(path));
  if (!read) {
    engine::TemplateError error = read.Error();
    error.file = path;
    return error;
  }
  const nlohmann::json& document = read.Value();
  if (!document.is_object())
    return fail({}, "expected an object at the top, got " + engine::FieldReader::Describe(document));
  for (const auto& [key, value] : document.items())
    if (key != "format" && key != "_charactersData") return fail(key, "unknown key");
  const auto format = document.find("format");
  if (format == document.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat)
    return fail("format", engine::StrCat("expected ", kFormat));
  const auto entries = document.find("_charactersData");
  if (entries == document.end() || !entries->is_array()) return fail("_charactersData", "expected an array");

  static const engine::ObjectIds kNoObjects;
  auto data = std::make_shared<CharacterViewData>();
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const nlohmann::json& entry = (*entries)[i];
    const std::string label = engine::StrCat("_charactersData[", i, "]");
    if (!entry.is_object()) return fail(label, "expected an object, got " + engine::FieldReader::Describe(entry));
    ViewData view;
    bool hasType = false;
    for (const auto& [key, value] : entry.items()) {
      engine::FieldReader reader(value, KindNames(), kNoObjects);
      bool ok = true;
      if (key == "CharacterType") {
        ok = reader.Read(view.CharacterType);
        hasType = true;
      } else if (key == "Stage1") {
        ok = reader.Read(view.Stage1);
      } else if (key == "Stage2") {
        ok = reader.Read(view.Stage2);
      } else if (key == "Stage3") {
        ok = reader.Read(view.Stage3);
      } else if (key == "StageEmotion") {
        ok = reader.Read(view.StageEmotion);
      } else {
        return fail(label + "." + key, "unknown key");
      }
      if (!ok) return fail(label + "." + key + reader.FailureLabel(), reader.Failure());
    }
    if (!hasType) return fail(label + ".CharacterType", "missing");
    data->_charactersData.push_back(std::move(view));
  }
  return std::shared_ptr<const CharacterViewData>(std::move(data));
}

engine::TemplateResult<std::shared_ptr<const CharacterViewData>> CharacterViewDataFile::Get(const std::string& path) {
  Statics& statics = Statics::Get();
  const std::string key = Resolve(path);
  if (auto it = statics.cache.find(key); it != statics.cache.end()) return it->second;
  engine::TemplateResult<std::shared_ptr<const CharacterViewData>> loaded = Load(path);
  if (loaded) statics.cache.emplace(key, loaded.Value());
  return loaded;
}

}  // namespace game
