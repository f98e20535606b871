/*
 * Refuses ground shapes for ordinary skinnable sprites and registers their template fields. The
 * picture itself is set from outside, through the sprite renderer or the image.
 */
#include "game/custom/OtherCustomObject.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

// Reached when an object of this class is set to the Ground slot. It changes nothing, and the
// false answer lets the caller's walk go on.
bool OtherCustomObject::SetCustomObj(const engine::SpriteShapeProfile& /*shape*/) {
  engine::Log::Error(engine::StrCat("SetCustomObj is not implemented for OtherCustomObject on ", Owner().Path(),
                                    ": only ground pieces take a shape"));
  return false;
}

void OtherCustomObject::Describe(engine::ComponentRegistry& registry) {
  // The slot read here replaces the Bomb default that the constructor sets.
  registry.Register<OtherCustomObject>("OtherCustomObject")
      .Field("_customType", [](OtherCustomObject& o, engine::FieldReader& r) { return r.Read(o.customType_); })
      .Field("_spriteRenderer", [](OtherCustomObject& o, engine::FieldReader& r) { return r.Read(o.spriteRenderer_); })
      .Field("_image", &OtherCustomObject::_image);
}

}  // namespace game
