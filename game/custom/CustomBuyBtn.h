#pragma once
// A full-set card of the shop: one kit on all 12 slots. The player buys the set with coins or
// unlocks it with a rewarded video ("Buy"), then puts it on (every slot wears the key) or takes it
// off (every slot wears "Base"). Owned means the key stands in BuyedCustomizationUI; selected means
// it is the last full set put on (CurrentCustomizationUI), whatever the slots wear since.
//
// A booter: after its start delay it prices itself from the price table (no entry: 0), wires its
// buttons and listens to OnUpdateBtnState, which every card action raises so that all booted cards
// refresh together. It also refreshes whenever it becomes enabled (the shop shows its area). The
// category rows are not told.
//
// Before the saved record has loaded a refresh hides the four buttons and leaves the price label
// as authored. A coin purchase asks the wallet only when the record is there to take the grant, so
// coins are never taken for nothing; the wallet saves the balance and the card then saves the
// ownership (two saves).

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/boot/BaseBoot.h"
#include "game/custom/CustomizationController.h"
#include "game/custom/PriceConfig.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class CustomBuyBtn : public BaseBoot {
 public:
  // The tag of the rewarded-video request.
  static constexpr const char* kRewardTag = "Buy";

  // Authored.
  std::string _customKey;
  engine::Handle<engine::ui::Button> _buy;
  engine::Handle<engine::ui::Button> _reward;
  engine::Handle<engine::ui::Button> _equip;
  engine::Handle<engine::ui::Button> _unEquip;
  engine::Handle<engine::ui::TextLabel> _price;
  std::shared_ptr<const PriceConfig> _priceConfig;
  // A card not sold for coins sells nothing: no buy or reward button, its label as authored.
  bool IsBuyWithCoins = false;
  engine::Handle<CustomizationController> customizationController;

  // Every booted card refreshes itself when this is raised.
  static inline engine::Event<> OnUpdateBtnState;

  // The price in coins; 0 until the boot sets it.
  int _cost = 0;

  // Nothing in the game reads it.
  const std::string& Key() const { return _customKey; }

  engine::Task<> Boot() override;
  void OnEnable() override;

  // Writes the price label and shows the buttons that fit the record: buy and reward while the set
  // is not owned (reward only when the coin-reward rule covers the price), equip while owned and not
  // selected, take off while owned and selected.
  void UpdateBtnState();

  // Template fields: DelayInMS, _customKey, _buy, _reward, _equip, _unEquip, _price, _priceConfig
  // (a price file under content/), IsBuyWithCoins, customizationController.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BuyWithCoins();
  void BuyWithReward();
  void Equip();
  void UnEquip();
  // Records the set as owned by the record and by every slot, and saves.
  static void Buyed(const std::string& key);
  static void RaiseRefresh();

  bool _isBuyed() const;
  bool _isSelected() const;
};

}  // namespace game
