/*
 * Passes a kit's shape profile on to the ground's shape renderer and registers the component's
 * template fields.
 */
#include "game/custom/GroundCustomObject.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

// With no renderer bound it logs the object's path and changes nothing; false tells the caller
// that the shape was not applied.
bool GroundCustomObject::SetCustomObj(const engine::SpriteShapeProfile& shape) {
  engine::SpriteShapeRenderer* controller = _controller.Get();
  if (controller == nullptr) {
    engine::Log::Error(engine::StrCat("GroundCustomObject on ", Owner().Path(), ": _controller is not set"));
    return false;
  }
  controller->SetProfile(shape);
  return true;
}

void GroundCustomObject::Describe(engine::ComponentRegistry& registry) {
  // The slot and the sprite renderer are inherited, so lambdas reach them through the object;
  // _controller is the class's own and is given as a member pointer.
  registry.Register<GroundCustomObject>("GroundCustomObject")
      .Field("_customType", [](GroundCustomObject& o, engine::FieldReader& r) { return r.Read(o.customType_); })
      .Field("_spriteRenderer", [](GroundCustomObject& o, engine::FieldReader& r) { return r.Read(o.spriteRenderer_); })
      .Field("_controller", &GroundCustomObject::_controller);
}

}  // namespace game
