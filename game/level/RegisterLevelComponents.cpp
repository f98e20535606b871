/*
 * Fills the template registry with the enums and components that level templates use. The enums
 * come first, each as a list of pairs of authored name and value, followed by the components,
 * whose fields may hold those enums, as RotatedObject's _direction does. The strings are the
 * spelling that templates must use, so changing one breaks the templates that contain it.
 */
#include "game/level/RegisterLevelComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/custom/CustomType.h"
#include "game/custom/GroundCustomObject.h"
#include "game/custom/OtherCustomObject.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BombObject.h"
#include "game/level/FallDamageObj.h"
#include "game/level/FallingProp.h"
#include "game/level/HIngeObject.h"
#include "game/level/LineCreator.h"
#include "game/level/ObjectType.h"
#include "game/level/ParticleHandler.h"
#include "game/level/PendulumObject.h"
#include "game/level/RotateDirection.h"
#include "game/level/RotatedObject.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  std::vector<std::pair<std::string, CustomType>> slots;
  // The names come from CustomTypeName, so they are not repeated here. The loop relies on the
  // values running from 0 to kCustomTypeCount - 1 without gaps; a value at or above the count
  // would get no name in templates.
  for (int i = 0; i < kCustomTypeCount; ++i) {
    const auto slot = static_cast<CustomType>(i);
    slots.emplace_back(std::string(CustomTypeName(slot)), slot);
  }
  registry.RegisterEnum<CustomType>("CustomType", std::move(slots));
  registry.RegisterEnum<CharacterState>("CharacterState", {{"Normal", CharacterState::Normal},
                                                           {"Damaged", CharacterState::Damaged},
                                                           {"Destroyed", CharacterState::Destroyed}});
  registry.RegisterEnum<CharacterType>("CharacterType", {{"Bully", CharacterType::Bully},
                                                         {"Mursday", CharacterType::Mursday},
                                                         {"Melon", CharacterType::Melon},
                                                         {"Bench", CharacterType::Bench},
                                                         {"Marmon", CharacterType::Marmon},
                                                         {"Tigra", CharacterType::Tigra},
                                                         {"Simba", CharacterType::Simba}});
  registry.RegisterEnum<ObjectType>("ObjectType", {{"Dynamic", ObjectType::Dynamic}, {"Static", ObjectType::Static}});
  // "CounerClockwise" is the authored spelling as well as the enumerator's, so correcting it here
  // alone would make templates that use it fail to match.
  registry.RegisterEnum<RotateDirection>(
      "RotateDirection", {{"Clockwise", RotateDirection::Clockwise}, {"CounerClockwise", RotateDirection::CounerClockwise}});

  // A new level component needs its own Describe call in this list, otherwise this function leaves
  // its class name unknown to the registry.
  GroundCustomObject::Describe(registry);
  OtherCustomObject::Describe(registry);
  ParticleHandler::Describe(registry);
  LineCreator::Describe(registry);
  BaseCharacter::Describe(registry);
  FallingProp::Describe(registry);
  HIngeObject::Describe(registry);
  BombObject::Describe(registry);
  PendulumObject::Describe(registry);
  RotatedObject::Describe(registry);
  FallDamageObj::Describe(registry);
}

}  // namespace game
