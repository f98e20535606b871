#pragma once
// The list of other apps: a button per app that opens its store page, and a return button that
// closes the list. The buttons are wired once, the first time the list is shown, and stay wired.

#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/BasePanel.h"
#include "game/screens/OurBtnData.h"

namespace game {

class OurGamesScreen : public BasePanel {
 public:
  std::vector<OurBtnData> _btns;
  engine::Handle<engine::ui::Button> _return;

  void Start() override;

 private:
  void OnReturn();
};

}  // namespace game
