#pragma once
// Makes a UI button ask for the tap sound on every click.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonClicker : public engine::Component {
 public:
  // Authored; when left empty, the button on the same object.
  engine::Handle<engine::ui::Button> button;

  void Awake() override;
  void Start() override;

 private:
  void Click();
};

}  // namespace game
