#pragma once
// A prop that drops when tapped: asleep ("Inactive", static, half transparent) until the first
// tap, then a dynamic body tagged "Ball" that kills the characters it touches.

#include "game/level/BaseInteractableObject.h"

namespace game {

class FallingProp : public BaseInteractableObject {
 public:
  void Configure() override;

  // Template fields: the base fields.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  // The wake, at most once.
  void SetFall();
};

}  // namespace game
