#include "game/custom/CustomDataFile.h"

#include <map>

#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/DataFile.h"
#include "engine/templates/FieldReader.h"
#include "game/level/CharacterViewDataFile.h"

namespace game {
namespace {

const engine::ComponentRegistry& SlotNames() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    std::vector<std::pair<std::string, CustomType>> slots;
    for (int i = 0; i < kCustomTypeCount; ++i) {
      const auto slot = static_cast<CustomType>(i);
      slots.emplace_back(std::string(CustomTypeName(slot)), slot);
    }
    r.RegisterEnum<CustomType>("CustomType", std::move(slots));
    return r;
  }();
  return registry;
}


engine::TemplateError MakeError(const std::string& path, std::string field, std::string reason) {
  return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
}

// Reads one value through the template field kinds; on failure the error names the field.
template <typename V>
bool ReadValue(const nlohmann::json& value, V& out, const std::string& field, std::string& errorField,
               std::string& reason) {
  static const engine::ObjectIds kNoObjects;
  engine::FieldReader reader(value, SlotNames(), kNoObjects);
  if (reader.Read(out)) return true;
  errorField = field + reader.FailureLabel();
  reason = reader.Failure();
  return false;
}

// The four sprites of a character view; the kind comes from the slot, not from the file.
bool ReadView(const nlohmann::json& value, CharacterType kind, ViewData& out, const std::string& field,
              std::string& errorField, std::string& reason) {
  if (!value.is_object()) {
    errorField = field;
    reason = "expected an object, got " + engine::FieldReader::Describe(value);
    return false;
  }
  ViewData view;
  view.CharacterType = kind;
  for (const auto& [key, part] : value.items()) {
    engine::Sprite* sprite = key == "Stage1" ? &view.Stage1
                             : key == "Stage2" ? &view.Stage2
                             : key == "Stage3" ? &view.Stage3
                             : key == "StageEmotion" ? &view.StageEmotion
                                                     : nullptr;
    if (sprite == nullptr) {
      errorField = field + "." + key;
      reason = "unknown key";
      return false;
    }
    if (!ReadValue(part, *sprite, field + "." + key, errorField, reason)) return false;
  }
  out = std::move(view);
  return true;
}

}  // namespace

engine::TemplateResult<std::shared_ptr<const CustomData>> CustomDataFile::Load(const std::string& path) {
  engine::TemplateResult<nlohmann::json> read =
      engine::ReadDataFile(path, CharacterViewDataFile::Resolve(path), kFormat,
                           {"CustomKey", "CustomElements", "CustomShape", "CustomMaterial", "SimbaData", "MarmonData"});
  if (!read) return read.Error();
  const nlohmann::json& document = read.Value();

  auto kit = std::make_shared<CustomData>();
  bool hasKey = false;
  std::string field;
  std::string reason;
  for (const auto& [key, value] : document.items()) {
    bool ok = true;
    if (key == "format") {
      continue;
    } else if (key == "CustomKey") {
      ok = ReadValue(value, kit->CustomKey, key, field, reason);
      if (ok && kit->CustomKey.empty()) return MakeError(path, key, "must not be empty");
      hasKey = true;
    } else if (key == "CustomElements") {
      if (!value.is_array()) return MakeError(path, key, "expected an array, got " + engine::FieldReader::Describe(value));
      for (std::size_t i = 0; ok && i < value.size(); ++i) {
        const nlohmann::json& entry = value[i];
        const std::string label = engine::StrCat(key, "[", i, "]");
        if (!entry.is_object())
          return MakeError(path, label, "expected an object, got " + engine::FieldReader::Describe(entry));
        CustomElement element;
        bool hasType = false;
        for (const auto& [part, partValue] : entry.items()) {
          if (part == "CustomType") {
            ok = ReadValue(partValue, element.CustomType, label + "." + part, field, reason);
            hasType = true;
          } else if (part == "Sprite") {
            ok = ReadValue(partValue, element.Sprite, label + "." + part, field, reason);
          } else {
            return MakeError(path, label + "." + part, "unknown key");
          }
          if (!ok) break;
        }
        if (ok && !hasType) return MakeError(path, label + ".CustomType", "missing");
        if (ok) kit->CustomElements.push_back(std::move(element));
      }
    } else if (key == "CustomShape") {
      ok = ReadValue(value, kit->CustomShape, key, field, reason);
    } else if (key == "CustomMaterial") {
      ok = ReadValue(value, kit->CustomMaterial, key, field, reason);
    } else if (key == "SimbaData") {
      ok = ReadView(value, CharacterType::Simba, kit->SimbaData, key, field, reason);
    } else if (key == "MarmonData") {
      ok = ReadView(value, CharacterType::Marmon, kit->MarmonData, key, field, reason);
    }
    if (!ok) return MakeError(path, field, reason);
  }
  if (!hasKey) return MakeError(path, "CustomKey", "missing");
  return std::shared_ptr<const CustomData>(std::move(kit));
}

engine::TemplateResult<std::shared_ptr<const CustomDataList>> CustomDataFile::LoadList(const std::string& path) {
  engine::TemplateResult<nlohmann::json> read =
      engine::ReadDataFile(path, CharacterViewDataFile::Resolve(path), kFormat, {"kits"});
  if (!read) return read.Error();
  const nlohmann::json& document = read.Value();
  const auto entries = document.find("kits");
  if (entries == document.end() || !entries->is_array()) return MakeError(path, "kits", "expected an array");

  auto list = std::make_shared<CustomDataList>();
  std::map<std::string, std::size_t, std::less<>> seen;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const nlohmann::json& entry = (*entries)[i];
    const std::string label = engine::StrCat("kits[", i, "]");
    if (!entry.is_string())
      return MakeError(path, label, "expected a kit file path, got " + engine::FieldReader::Describe(entry));
    if (std::string why = CharacterViewDataFile::WhyNotNamable(entry.get<std::string>()); !why.empty())
      return MakeError(path, label, "\"" + entry.get<std::string>() + "\": " + why);
    engine::TemplateResult<std::shared_ptr<const CustomData>> kit = Load(entry.get<std::string>());
    if (!kit) return MakeError(path, label, "cannot read the kit: " + kit.Error().Message());
    if (auto [it, added] = seen.emplace(kit.Value()->CustomKey, i); !added)
      return MakeError(path, label,
                       engine::StrCat("the key \"", kit.Value()->CustomKey, "\" is also the key of kits[", it->second, "]"));
    list->push_back(kit.Value());
  }
  return std::shared_ptr<const CustomDataList>(std::move(list));
}

engine::TemplateResult<std::shared_ptr<const CustomDataList>> CustomDataFile::GetList(const std::string& path) {
  static engine::DataFileCache<CustomDataList> cache;
  return cache.Get(CharacterViewDataFile::Resolve(path), [&path] { return LoadList(path); });
}

}  // namespace game
