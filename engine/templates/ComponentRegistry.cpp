/*
 * Stores component types by name and enum tables by C++ type, hands an added type back so that the
 * registration chain can fill in its fields, and answers lookups with pointers into that storage,
 * null when nothing matches.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

const ComponentField* ComponentType::FindField(std::string_view name) const {
  for (const ComponentField& field : fields_)
    if (field.name == name) return &field;
  return nullptr;
}

void ComponentType::AddField(ComponentField field) {
  // Overwriting in place keeps the field's position in the list and its name unique, so the first
  // match in FindField is the only one.
  for (ComponentField& existing : fields_) {
    if (existing.name == field.name) {
      existing = std::move(field);
      return;
    }
  }
  fields_.push_back(std::move(field));
}

ComponentType& ComponentRegistry::AddType(std::string typeName, std::function<std::unique_ptr<Component>()> create) {
  auto it = types_.find(typeName);
  if (it != types_.end()) {
    Log::Warning("Component type " + typeName + " is registered twice; the later registration wins");
    // Reset in place, so that a registration chain still held for the old one stays valid.
    *it->second = ComponentType(typeName, std::move(create));
    return *it->second;
  }
  auto type = std::make_unique<ComponentType>(typeName, std::move(create));
  // Taken before the pointer moves into the map; the boxed object itself stays put, so the
  // reference holds.
  ComponentType& raw = *type;
  types_.emplace(std::move(typeName), std::move(type));
  return raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
  const auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : it->second.get();
}

const EnumTable* ComponentRegistry::FindEnum(std::type_index type) const {
  const auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

}  // namespace engine
