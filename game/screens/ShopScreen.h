#pragma once
// The shop panel, laid over the game by the in-game bar's shop button (Shop, additional). It shows
// the coin balance and two tabs; each tab shows the scroll areas of its category (the full-set cards
// and the category rows live in them). Every opening starts on the Shop tab. While it is open the
// balance label follows every change of the wallet; closed, it hears none. The return button asks
// for the game (plain), which closes the shop.
//
// Level objects ask OnShopOpened before they answer a tap, so that a tap meant for the shop does
// not also wake a prop: it answers IsOpen from the shop's first frame on.

#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/BasePanel.h"
#include "game/screens/CategoryButton.h"
#include "game/screens/ScrollObj.h"
#include "game/screens/ShopCategory.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ShopScreen : public BasePanel {
 public:
  using ShopOpened = engine::Delegate<bool()>;

  // Authored.
  engine::Handle<engine::ui::Button> _return;
  engine::Handle<engine::ui::TextLabel> _coins;
  std::vector<ScrollObj> _scrolls;
  std::vector<engine::Handle<CategoryButton>> _btns;

  // While the shop is open, raising it refreshes the coin label from the wallet.
  static inline engine::Event<> OnUpdateCoins;
  // Answers IsOpen once the shop has been active for a frame; no listener before that.
  static inline ShopOpened OnShopOpened;

  void Start() override;
  engine::Task<> Close() override;
  engine::Task<> Open() override;

  // Selects a tab: its buttons take the selected look and only its scroll areas show.
  void SwichCategory(ShopCategory shopCategory);
  // The label shows the wallet's balance (only the coin sprite while no wallet answers).
  void UpdateCoins();
  // The label shows this balance.
  void UpdateCoins(int Value);


 private:
  bool CheckOpen();
  void ReturnToGame();
  void UpdateCoinsFromWallet() { UpdateCoins(); }
  void UpdateCoinsTo(int value) { UpdateCoins(value); }
};

}  // namespace game
