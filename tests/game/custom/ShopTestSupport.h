#pragma once
// Fixture for the shop: the start-up fixture with a loaded record, the real wallet and kits
// controller (kits made in code, with one picture outside the levels per slot to show what is
// worn), a price table made in code, and a stand-in for the ads controller that keeps every
// rewarded request so that a test answers it when and how it likes. Cards and rows are built as
// small UI trees with their buttons named after them.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/custom/CustomBuyBtn.h"
#include "game/custom/CustomizationController.h"
#include "game/custom/OtherCustomObject.h"
#include "game/custom/PartialCustomElement.h"
#include "game/custom/PriceConfig.h"
#include "game/wallet/CoinsController.h"
#include "tests/game/boot/StartupFixture.h"
#include "tests/game/level/ControllerFixture.h"
#include "tests/support/UiBuilder.h"

namespace shoptest {

inline constexpr const char* kCoin = "<sprite name=\"Lap\">";
inline constexpr const char* kAuthoredLabel = "(price)";

struct RewardRequest {
  std::string tag;
  game::AdsController::RewardCallback callback;
};

// Every slot, in slot order.
inline std::vector<game::CustomType> AllSlots() {
  std::vector<game::CustomType> slots;
  for (int i = 0; i < game::kCustomTypeCount; ++i) slots.push_back(static_cast<game::CustomType>(i));
  return slots;
}

class ShopFixture : public startuptest::StartupFixture {
 protected:
  void SetUp() override {
    LoadSave();
    canvas_ = testsupport::MakeCanvas(Eng());
    wallet_ = Eng().CreateObject("Wallet")->AddComponent<game::CoinsController>();
    wallet_->Boot().Forget();
    kits_ = Eng().CreateObject("Kits")->AddComponent<game::CustomizationController>();
    kits_->_datas = {controllertest::MakeKit("Base"), controllertest::MakeKit("Candy"), controllertest::MakeKit("Night")};
    for (game::CustomType slot : AllSlots()) {
      engine::GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Wears" + std::string(game::CustomTypeName(slot)), 10, 10, 10, 10);
      auto* worn = o->AddComponent<game::OtherCustomObject>();
      worn->_image = testsupport::AddImage(o);
      worn->_customType(slot);
      kits_->_objects.emplace_back(worn);
      wornImages_.push_back(worn->_image.Get());
    }
    kits_->Boot().Forget();
    prices_ = std::make_shared<game::PriceConfig>();
    prices_->customBuyDatas = {{"Candy", 180}, {"Night", 80}};
    prices_->partialPriceDatas = {{game::PartialType::Objects, {{"Candy", 60}, {"Night", 150}}},
                                  {game::PartialType::Envir, {{"Candy", 20}}},
                                  {game::PartialType::Characters, {{"Candy", 80}}}};
    game::AdsController::OnShowReward.Add(engine::BindCallable<void(std::string, game::AdsController::RewardCallback)>(
        this, 1, [this](std::string tag, game::AdsController::RewardCallback callback) {
          rewards_.push_back({std::move(tag), std::move(callback)});
        }));
    Driver().RunFrame();  // the wallet's and the kits' start delays of 0 end
    ASSERT_TRUE(game::CoinsController::OnTryBuy.HasListener());
  }

  game::SaveData& Record() { return saveController_->SaveData; }
  int Saves() const { return prefs.stringWrites; }
  // The picture the image outside the levels that wears this slot shows.
  const std::string& Worn(game::CustomType slot) const { return wornImages_[static_cast<std::size_t>(slot)]->Sprite(); }
  // Counts of completed levels for the coin-reward rule (base 20 + 5 per 9 levels).
  void CompleteLevels(int n) {
    Record().LevelsStatus = game::LevelStatusMap{};
    for (int i = 1; i <= n; ++i) Record().LevelsStatus->Set(i, {1, 0});
  }

  static bool Shown(const engine::Handle<engine::ui::Button>& button) { return button->Owner().ActiveSelf(); }

  // A full-set card with its four buttons and price label, not booted.
  game::CustomBuyBtn* MakeCard(const std::string& key, bool soldForCoins = true) {
    engine::GameObject* o = testsupport::MakeRect(Eng(), canvas_, key + "Card", 540, 960, 900, 300);
    auto* card = o->AddComponent<game::CustomBuyBtn>();
    card->_customKey = key;
    card->_buy = testsupport::MakeButton(Eng(), o, key + "Buy", 100, 50);
    card->_reward = testsupport::MakeButton(Eng(), o, key + "Reward", 300, 50);
    card->_equip = testsupport::MakeButton(Eng(), o, key + "Equip", 500, 50);
    card->_unEquip = testsupport::MakeButton(Eng(), o, key + "TakeOff", 700, 50);
    card->_price = testsupport::MakeRect(Eng(), o, key + "Price", 100, 200, 200, 60)->AddComponent<engine::ui::TextLabel>();
    card->_price->SetText(kAuthoredLabel);
    card->_priceConfig = prices_;
    card->IsBuyWithCoins = soldForCoins;
    card->customizationController = kits_;
    return card;
  }
  game::CustomBuyBtn* BootedCard(const std::string& key, bool soldForCoins = true) {
    game::CustomBuyBtn* card = MakeCard(key, soldForCoins);
    card->Boot().Forget();
    Driver().RunFrame();
    return card;
  }

  // A category row with a carousel of these keys (the first in view, the others to the right).
  game::PartialCustomElement* MakeRow(const std::string& name, game::PartialType type, std::vector<game::CustomType> slots,
                                      const std::vector<std::string>& keys) {
    engine::GameObject* o = testsupport::MakeRect(Eng(), canvas_, name, 540, 600, 900, 300);
    auto* row = o->AddComponent<game::PartialCustomElement>();
    row->_partialType = type;
    row->_types = std::move(slots);
    engine::GameObject* window = testsupport::MakeRect(Eng(), o, name + "Window", 450, 150, 340, 300);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      engine::GameObject* cardObject = Eng().CreateObject(name + keys[i], window);
      auto* rect = cardObject->AddComponent<engine::ui::RectTransform>();
      rect->SetAnchoredPosition(i == 0 ? engine::Vec2{0, 0} : row->_rightPose);
      row->_uiData.push_back({rect, keys[i]});
    }
    row->_buyBtn = testsupport::MakeButton(Eng(), o, name + "Buy", 100, 50);
    row->_rewardBtn = testsupport::MakeButton(Eng(), o, name + "Reward", 300, 50);
    row->_equipBtn = testsupport::MakeButton(Eng(), o, name + "Equip", 500, 50);
    row->_unEquipBtn = testsupport::MakeButton(Eng(), o, name + "TakeOff", 700, 50);
    row->_left = testsupport::MakeButton(Eng(), o, name + "Left", 100, 250);
    row->_right = testsupport::MakeButton(Eng(), o, name + "Right", 800, 250);
    row->_priceText = testsupport::MakeRect(Eng(), o, name + "Price", 100, 200, 200, 60)->AddComponent<engine::ui::TextLabel>();
    row->_priceText->SetText(kAuthoredLabel);
    row->_priceConfig = prices_;
    row->_customizationController = kits_;
    return row;
  }
  game::PartialCustomElement* BootedRow(const std::string& name, game::PartialType type, std::vector<game::CustomType> slots,
                                        const std::vector<std::string>& keys) {
    game::PartialCustomElement* row = MakeRow(name, type, std::move(slots), keys);
    row->Boot().Forget();
    Driver().RunFrame();
    return row;
  }

  engine::GameObject* canvas_ = nullptr;
  game::CoinsController* wallet_ = nullptr;
  game::CustomizationController* kits_ = nullptr;
  std::vector<engine::ui::Image*> wornImages_;
  std::shared_ptr<game::PriceConfig> prices_;
  std::vector<RewardRequest> rewards_;
};

}  // namespace shoptest
