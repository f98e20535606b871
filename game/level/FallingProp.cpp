#include "game/level/FallingProp.h"

#include "engine/scene/GameObject.h"
#include "game/level/TagsGlobal.h"

namespace game {

void FallingProp::Configure() {
  if (Owner().CompareTag(TagsGlobal::TagInactive)) OnClicked.Add(engine::Bind(this, &FallingProp::SetFall));
  BaseInteractableObject::Configure();
}

void FallingProp::SetFall() {
  OnClicked.Remove(engine::Bind(this, &FallingProp::SetFall));
  OnStart.Raise();
  Owner().SetTag(TagsGlobal::TagBall);
  UnignoreOnLevel();
  if (_rb) _rb->SetType(engine::BodyType::Dynamic);
  if (engine::SpriteRenderer* renderer = _spriteRenderer().Get()) renderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void FallingProp::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<FallingProp>("FallingProp");
  DescribeBase(registration);
}

}  // namespace game
