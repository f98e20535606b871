#pragma once
// The booster popup: the description of one booster (chosen with Configure, or authored), a return
// button that closes it, and a buy and a reward button that do nothing yet. Which descriptions
// show is decided at each opening: every entry of the chosen booster shows, every other hides.

#include <vector>

#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/BasePanel.h"
#include "game/screens/Booster.h"
#include "game/screens/BoostersDescription.h"

namespace game {

class BuyPopupScreen : public BasePanel {
 public:
  // Nothing is attached to it.
  engine::Handle<engine::ui::Button> _buy;
  // Its handler, Reward, does nothing.
  engine::Handle<engine::ui::Button> _showReward;
  engine::Handle<engine::ui::Button> _return;
  // The booster whose description shows at the next opening.
  Booster _showingBooster = Booster::Destroy;
  // Any number of entries may describe the same booster.
  std::vector<BoostersDescription> _boostersDescriptions;
  // Nothing writes it.
  engine::Handle<engine::ui::TextLabel> _priceText;

  // Chooses the booster; the popup shows it from its next opening on.
  void Configure(Booster data) { _showingBooster = data; }

  engine::Task<> Close() override;
  engine::Task<> Open() override;

 private:
  void OnReturn();
  void Reward();
};

}  // namespace game
