/*
 * Arms a sleeping prop for one tap, which wakes it as a ball; a prop with another tag gets no tap
 * handler.
 */
#include "game/level/FallingProp.h"

#include "engine/scene/GameObject.h"
#include "game/level/TagsGlobal.h"

namespace game {

void FallingProp::Configure() {
  if (Owner().CompareTag(TagsGlobal::TagInactive)) OnClicked.Add(engine::Bind(this, &FallingProp::SetFall));
  BaseInteractableObject::Configure();
}

void FallingProp::SetFall() {
  // Removed before anything is raised, so a further tap cannot wake it twice.
  OnClicked.Remove(engine::Bind(this, &FallingProp::SetFall));
  OnStart.Raise();
  WakeAs(TagsGlobal::TagBall);
}

void FallingProp::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<FallingProp>("FallingProp");
  DescribeBase(registration);
}

}  // namespace game
