/*
 * Puts the centre of mass of both bodies on their own origins, skipping an unset body, before the
 * shared prop setup runs.
 */
#include "game/level/HIngeObject.h"

namespace game {

void HIngeObject::Configure() {
  if (_rb) _rb->SetCenterOfMass({0.0f, 0.0f});
  if (_spriteRb) _spriteRb->SetCenterOfMass({0.0f, 0.0f});
  BaseInteractableObject::Configure();
}

void HIngeObject::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<HIngeObject>("HIngeObject");
  DescribeBase(registration);
  registration.Field("_spriteRb", &HIngeObject::_spriteRb);
}

}  // namespace game
