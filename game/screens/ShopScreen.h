#pragma once
// The shop panel. Here: its open-state question, which level objects ask before they answer a
// tap, so that a tap meant for the shop does not also wake a prop.

#include "engine/core/Event.h"
#include "game/screens/BasePanel.h"

namespace game {

class ShopScreen : public BasePanel {
 public:
  using ShopOpened = engine::Delegate<bool()>;
  // Answers IsOpen once the shop has been active for a frame; no listener before that.
  static inline ShopOpened OnShopOpened;

  void Start() override;

 private:
  bool CheckOpen();
};

}  // namespace game
