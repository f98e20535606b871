#include "game/custom/CustomBuyBtn.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ads/AdsController.h"
#include "game/boot/BootFields.h"
#include "game/custom/KitOwnership.h"
#include "game/custom/ShopWidgets.h"
#include "game/save/SaveController.h"
#include "game/wallet/CoinRewardHelper.h"
#include "game/wallet/CoinsController.h"

namespace game {

engine::Task<> CustomBuyBtn::Boot() {
  engine::Handle<CustomBuyBtn> self(this);
  engine::Task<> base = BaseBoot::Boot();
  co_await base;
  CustomBuyBtn* card = self.Get();
  if (card == nullptr) co_return;
  card->_cost = card->_priceConfig != nullptr ? card->_priceConfig->FullSetPrice(card->_customKey) : 0;
  // Wired once; nothing takes these away.
  const std::string who = "CustomBuyBtn " + card->Owner().Path();
  if (card->IsBuyWithCoins) ShopWidgets::Wire(card->_buy, engine::Bind(card, &CustomBuyBtn::BuyWithCoins), who);
  ShopWidgets::Wire(card->_reward, engine::Bind(card, &CustomBuyBtn::BuyWithReward), who);
  ShopWidgets::Wire(card->_equip, engine::Bind(card, &CustomBuyBtn::Equip), who);
  ShopWidgets::Wire(card->_unEquip, engine::Bind(card, &CustomBuyBtn::UnEquip), who);
  card->UpdateBtnState();
  OnUpdateBtnState.Add(engine::Bind(card, &CustomBuyBtn::UpdateBtnState));
}

void CustomBuyBtn::OnEnable() { UpdateBtnState(); }

bool CustomBuyBtn::_isBuyed() const {
  const SaveController* save = ShopWidgets::LoadedSave();
  return save != nullptr && KitOwnership::OwnsFullSet(save->SaveData, _customKey);
}

bool CustomBuyBtn::_isSelected() const {
  const SaveController* save = ShopWidgets::LoadedSave();
  return save != nullptr && KitOwnership::IsSelected(save->SaveData, _customKey);
}

void CustomBuyBtn::UpdateBtnState() {
  if (ShopWidgets::LoadedSave() == nullptr) {
    // Nothing is known yet: no button to press, and the label as authored.
    for (const auto* button : {&_buy, &_reward, &_equip, &_unEquip}) ShopWidgets::Show(*button, false);
    return;
  }
  if (IsBuyWithCoins) ShopWidgets::SetPrice(_price, _cost, " ");
  const bool owned = _isBuyed();
  const bool selected = _isSelected();
  ShopWidgets::Show(_buy, !owned && IsBuyWithCoins);
  ShopWidgets::Show(_reward, IsBuyWithCoins && !owned && CoinRewardHelper::IsReadyToReward(_cost));
  ShopWidgets::Show(_equip, owned && !selected);
  ShopWidgets::Show(_unEquip, owned && selected);
}

void CustomBuyBtn::BuyWithCoins() {
  if (_isBuyed()) {
    RaiseRefresh();
    return;
  }
  if (SaveController::Loaded(engine::StrCat("CustomBuyBtn ", _customKey), "nothing is bought") == nullptr) return;
  if (CoinsController::OnTryBuy.HasListener()) {
    const bool paid = CoinsController::OnTryBuy.Invoke(_cost).value_or(false);
    if (paid) Buyed(_customKey);
  }
  RaiseRefresh();
}

void CustomBuyBtn::BuyWithReward() {
  if (_isBuyed()) {
    RaiseRefresh();
    return;
  }
  if (!AdsController::OnShowReward.HasListeners()) return;
  // The key is taken now: the answer may come after the card has gone.
  const std::string key = _customKey;
  AdsController::OnShowReward.Raise(kRewardTag, [key](AdvertisementStatus status) {
    if (status != AdvertisementStatus::Completed) {
      engine::Log::Info("NotLoaded");
      return;
    }
    Buyed(key);
    RaiseRefresh();
  });
}

void CustomBuyBtn::Equip() {
  if (!_isSelected()) {
    if (CustomizationController* kits = customizationController.Get()) kits->SetCurretnCustom(_customKey);
    else engine::Log::Error(engine::StrCat("CustomBuyBtn ", _customKey, ": no kits controller; the set is not put on"));
  }
  RaiseRefresh();
}

void CustomBuyBtn::UnEquip() {
  if (_isSelected()) {
    if (CustomizationController* kits = customizationController.Get()) kits->SetCurretnCustom(CustomizationController::kBaseKey);
    else engine::Log::Error(engine::StrCat("CustomBuyBtn ", _customKey, ": no kits controller; the set is not taken off"));
  }
  RaiseRefresh();
}

void CustomBuyBtn::Buyed(const std::string& key) {
  SaveController* save = SaveController::Loaded(engine::StrCat("CustomBuyBtn ", key), "the set is not recorded");
  if (save == nullptr) return;
  KitOwnership::GrantFullSet(save->SaveData, key);
  save->ForceSave(true);
}

void CustomBuyBtn::RaiseRefresh() {
  if (OnUpdateBtnState.HasListeners()) OnUpdateBtnState.Raise();
}

void CustomBuyBtn::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<CustomBuyBtn>("CustomBuyBtn");
  WithBootFields(registration)
      .Field("_customKey", &CustomBuyBtn::_customKey)
      .Field("_buy", &CustomBuyBtn::_buy)
      .Field("_reward", &CustomBuyBtn::_reward)
      .Field("_equip", &CustomBuyBtn::_equip)
      .Field("_unEquip", &CustomBuyBtn::_unEquip)
      .Field("_price", &CustomBuyBtn::_price)
      .Field("_priceConfig", &ShopWidgets::ReadPriceConfig<CustomBuyBtn, &CustomBuyBtn::_priceConfig>)
      .Field("IsBuyWithCoins", &CustomBuyBtn::IsBuyWithCoins)
      .Field("customizationController", &CustomBuyBtn::customizationController);
}

}  // namespace game
