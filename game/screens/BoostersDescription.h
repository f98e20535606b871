#pragma once
// One booster's description in the booster popup: its picture and its text, and which booster it
// describes.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/screens/Booster.h"

namespace game {

struct BoostersDescription {
  engine::Handle<engine::GameObject> Image;
  engine::Handle<engine::GameObject> Description;
  Booster Type = Booster::Destroy;

  // Shows the picture, then the text; a part that is not set is logged and skipped.
  void On() const;
  // Hides the picture, then the text; a part that is not set is logged and skipped.
  void Off() const;
};

}  // namespace game
