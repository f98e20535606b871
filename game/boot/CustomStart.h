#pragma once
// The start-up component. It sits on the age screen's object; its teardown, when that screen
// removes itself, begins the start-up: device settings, the game-services sign-in (or a fixed
// wait), the save booter alone, and once the record has loaded every booter of _booters.
//
// The sequence outlives the component (its routines run on after the teardown) and runs once per
// process; a second teardown only logs a warning.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/boot/BaseBoot.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class CustomStart : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 120;
  static constexpr int kSignInWaitMs = 7000;
  static constexpr int kSaveBootDelayMs = 1000;

  // Authored: the booters that BootAll boots, in list order.
  std::vector<engine::Handle<BaseBoot>> _booters;
  // Authored: the save booter, booted alone before the others.
  engine::Handle<BaseBoot> _saves;

  // Teardown: begins the start-up.
  void OnDestroy() override;
  // While the component exists, game time stands still without the application's focus.
  void OnApplicationFocus(bool hasFocus) override;

  // The sign-in phase has ended and the save booter has been scheduled (false before a start-up).
  static bool IsReady();
  // Whether a start-up has begun in this process.
  static bool HasBegun();

  // Registers "CustomStart" (_booters, _saves) with a template registry.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool timeStoppedByFocus_ = false;
};

}  // namespace game
