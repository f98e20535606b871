/*
 * Runs one shop row: a carousel of kit cards for a fixed group of slots, with buttons to buy,
 * earn, put on or take off the card in view. Boot wires the buttons and picks the first card; from
 * then on the handlers change the record or the card and raise OnUpdateButtons, whose listener
 * UpdateButtonstState works the buttons out anew from the record. Purchases go through
 * KitOwnership, equips through CustomizationController. Waits and video callbacks may outlast the
 * row, so they hold it by handle and check it before use.
 */
#include "game/custom/PartialCustomElement.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsController.h"
#include "game/boot/BootFields.h"
#include "game/custom/KitOwnership.h"
#include "game/custom/ShopWidgets.h"
#include "game/save/SaveController.h"
#include "game/wallet/CoinRewardHelper.h"
#include "game/wallet/CoinsController.h"

namespace engine {

// Lets the template reader fill a carousel card. The specialization has to stand before the field
// registration that makes use of it.
template <>
struct FieldKind<game::CustompartialUIData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::CustompartialUIData& out) {
    // Filled apart from the target, so a failed read leaves `out` unchanged.
    game::CustompartialUIData card;
    if (!ReadRecord(reader, value, {Key("Transform", card.Transform), Key("Key", card.Key)})) return false;
    out = std::move(card);
    return true;
  }
};

}  // namespace engine

namespace game {
namespace {

// The record of the bound save controller once it has loaded; none before.
SaveData* LoadedRecord(const engine::Handle<SaveController>& controller) {
  SaveController* save = controller.Get();
  return save != nullptr && save->IsLoaded() ? &save->SaveData : nullptr;
}

}  // namespace

engine::Task<> PartialCustomElement::Boot() {
  engine::Handle<PartialCustomElement> self(this);
  engine::Task<> base = BaseBoot::Boot();
  co_await base;
  // The row may be destroyed during the base's wait, so from here on the code goes through the
  // handle's pointer.
  PartialCustomElement* row = self.Get();
  if (row == nullptr) co_return;
  if (!row->_controller) row->_controller = SaveController::instance;
  // Wired once; nothing takes these away.
  const std::string who = "PartialCustomElement " + row->Owner().Path();
  ShopWidgets::Wire(row->_buyBtn, engine::Bind(row, &PartialCustomElement::BuyCustom), who);
  ShopWidgets::Wire(row->_rewardBtn, engine::Bind(row, &PartialCustomElement::RewardCustom), who);
  ShopWidgets::Wire(row->_equipBtn, engine::Bind(row, &PartialCustomElement::EquipCustom), who);
  ShopWidgets::Wire(row->_unEquipBtn, engine::Bind(row, &PartialCustomElement::UnEquipCustom), who);
  ShopWidgets::Wire(row->_left, engine::Bind(row, &PartialCustomElement::MoveLeft), who);
  ShopWidgets::Wire(row->_right, engine::Bind(row, &PartialCustomElement::MoveRight), who);
  OnUpdateButtons.Add(engine::Bind(row, &PartialCustomElement::UpdateButtonstState));
  if (row->_uiData.empty()) {
    engine::Log::Error(who + ": the carousel has no cards; the row sells nothing");
  } else {
    // An index outside the cards falls back to the first: with 3 cards, -1 and 3 both become 0.
    if (row->CurrentID < 0 || row->CurrentID >= static_cast<int>(row->_uiData.size())) row->CurrentID = 0;
    row->CurrentUiData = row->_uiData[static_cast<std::size_t>(row->CurrentID)];
  }
  row->UpdateButtonstState();
}

// Asks the shared instance because _controller may still be unbound until Boot has finished its
// wait. It only hides; showing the buttons is left to UpdateButtonstState.
void PartialCustomElement::OnEnable() {
  if (SaveController* save = SaveController::instance.Get(); save == nullptr || !save->IsLoaded()) HideButtons();
}

void PartialCustomElement::HideButtons() {
  for (const auto* button : {&_buyBtn, &_rewardBtn, &_equipBtn, &_unEquipBtn}) ShopWidgets::Show(*button, false);
}

// False while the record is not loaded or no card is in view. A row with an empty _types counts as
// owned, as SlotsOwn answers true for no slots.
bool PartialCustomElement::GetBuyedStatus() const {
  const SaveData* data = LoadedRecord(_controller);
  return data != nullptr && CurrentUiData && KitOwnership::SlotsOwn(*data, _types, CurrentUiData->Key);
}

bool PartialCustomElement::GetEquipStatus() const {
  const SaveData* data = LoadedRecord(_controller);
  return data != nullptr && CurrentUiData && KitOwnership::SlotsWear(*data, _types, CurrentUiData->Key);
}

void PartialCustomElement::UpdateButtonstState() {
  if (LoadedRecord(_controller) == nullptr || !CurrentUiData) {
    HideButtons();
    return;
  }
  // BuyCustom later charges this stored value, so the price on the label and the price taken are
  // the same.
  _cost = _priceConfig != nullptr ? _priceConfig->PartialPrice(_partialType, CurrentUiData->Key) : 0;
  const bool owned = IsBuyed();
  const bool worn = IsEquiped();
  // An unowned card shows buy, plus the reward button if the price allows it; an owned card shows
  // exactly one of equip and unequip.
  ShopWidgets::Show(_buyBtn, !owned);
  ShopWidgets::Show(_rewardBtn, !owned && CoinRewardHelper::IsReadyToReward(_cost));
  ShopWidgets::Show(_equipBtn, owned && !worn);
  ShopWidgets::Show(_unEquipBtn, owned && worn);
  ShopWidgets::SetPrice(_priceText, _cost, "");
}

void PartialCustomElement::BuyCustom() {
  if (!CurrentUiData) return;
  // An owned card is never charged again; the refresh puts right buttons that were out of date.
  if (IsBuyed()) {
    RaiseRefresh();
    return;
  }
  // Must come before the payment: OnCustomBuyed refuses to record anything without a loaded
  // record, and the coins would already be gone.
  if (LoadedRecord(_controller) == nullptr) {
    engine::Log::Error("PartialCustomElement " + Owner().Path() + ": the saved record is not loaded; nothing is bought");
    return;
  }
  if (!CoinsController::OnTryBuy.HasListener()) return;
  // Copied before the payment listener runs, so the grant goes to the card that was priced even if
  // the card in view changes meanwhile.
  const std::string key = CurrentUiData->Key;
  // No answer from the listener counts as not paid.
  const bool paid = CoinsController::OnTryBuy.Invoke(_cost).value_or(false);
  if (paid) OnCustomBuyed(key);
  else OnNoMoney();
}

void PartialCustomElement::RewardCustom() {
  if (!CurrentUiData) return;
  if (IsBuyed()) {
    RaiseRefresh();
    return;
  }
  if (!AdsController::OnShowReward.HasListeners()) return;
  // The card asked for is the one in view now; the carousel may move while the video plays.
  const std::string key = CurrentUiData->Key;
  engine::Handle<PartialCustomElement> self(this);
  // Captures the handle and a copy of the key, not `this`, because the answer may come after the
  // row is gone. Any status other than Completed grants nothing.
  AdsController::OnShowReward.Raise(kRewardTag, [self, key](AdvertisementStatus status) {
    PartialCustomElement* row = self.Get();
    if (row == nullptr) {
      engine::Log::Warning("PartialCustomElement: Object has been destroyed; \"" + key + "\" is not granted");
      return;
    }
    if (status == AdvertisementStatus::Completed) row->OnCustomBuyed(key);
    else row->OnNoReward();
  });
}

// Shared end of both ways to get a kit. The record is checked again here because a reward answer
// arrives later, without a check of its own. The grant is saved before the refresh, which then
// reads the new ownership.
void PartialCustomElement::OnCustomBuyed(const std::string& key) {
  SaveController* save = _controller.Get();
  if (save == nullptr || !save->IsLoaded()) {
    engine::Log::Error("PartialCustomElement " + Owner().Path() + ": the saved record is not loaded; \"" + key +
                       "\" is not recorded");
    return;
  }
  KitOwnership::GrantToSlots(save->SaveData, key, _types);
  save->ForceSave(true);
  RaiseRefresh();
}

void PartialCustomElement::OnNoMoney() { engine::Log::Error("No money"); }

void PartialCustomElement::OnNoReward() { engine::Log::Error("No Reward"); }

void PartialCustomElement::EquipCustom() {
  if (!CurrentUiData) return;
  // SetPartialCustom writes, saves and shows the change itself, so only the buttons are left to
  // update.
  if (CustomizationController* kits = _customizationController.Get()) kits->SetPartialCustom(CurrentUiData->Key, _types);
  else engine::Log::Error("PartialCustomElement " + Owner().Path() + ": no kits controller; nothing is put on");
  RaiseRefresh();
}

// Taking off means wearing "Base" on the row's slots; the entries stay in the record. It does not
// need a card in view, and a card whose own key is "Base" still counts as worn afterwards.
void PartialCustomElement::UnEquipCustom() {
  if (CustomizationController* kits = _customizationController.Get())
    kits->SetPartialCustom(CustomizationController::kBaseKey, _types);
  else engine::Log::Error("PartialCustomElement " + Owner().Path() + ": no kits controller; nothing is taken off");
  RaiseRefresh();
}

// Nobody waits for the slide, so the task is let go; the same holds for MoveRight.
void PartialCustomElement::MoveLeft() { Step(-1).Forget(); }

void PartialCustomElement::MoveRight() { Step(+1).Forget(); }

// Slides to the neighbouring card and makes it current when the slide ends. IsMoveProcess drops
// presses that arrive meanwhile instead of queuing them, so two slides never move the same cards.
engine::Task<> PartialCustomElement::Step(int direction) {
  if (IsMoveProcess || _uiData.empty()) co_return;
  IsMoveProcess = true;
  engine::Handle<PartialCustomElement> self(this);
  const int count = static_cast<int>(_uiData.size());
  const int leaving = CurrentID;
  // Stepping left, the card in view leaves to the right and the previous one comes in from the
  // left; stepping right, the mirror image.
  const engine::Vec2 exitPose = direction < 0 ? _rightPose : _leftPose;
  const engine::Vec2 entryPose = direction < 0 ? _leftPose : _rightPose;
  // The remainder of a negative number is negative in C++, hence the added count. With 3 cards,
  // left from 0 gives (-1 + 3) % 3 = 2, and right from 2 gives (0 + 3) % 3 = 0.
  CurrentID = ((CurrentID + direction) % count + count) % count;
  // A carousel of one card steps to itself: the card only slides in, with no second tween on it.
  if (CurrentID != leaving)
    if (engine::ui::RectTransform* out = _uiData[static_cast<std::size_t>(leaving)].Transform.Get())
      engine::tween::MoveAnchored(out, exitPose, kStepSeconds);
  engine::tween::Tween enter;
  if (engine::ui::RectTransform* in = _uiData[static_cast<std::size_t>(CurrentID)].Transform.Get()) {
    // The incoming card may still rest on the side where it last left, so it is put on the entry
    // side before it moves to the centre.
    in->SetAnchoredPosition(entryPose);
    enter = engine::tween::MoveAnchored(in, {0.0f, 0.0f}, kStepSeconds);
  }
  // Waiting for the incoming card is enough, as the outgoing one was started first with the same
  // duration.
  co_await enter;
  PartialCustomElement* row = self.Get();
  if (row == nullptr) co_return;
  // Changed only now, so during the slide the buttons and the price still belong to the card that
  // is leaving. The refresh that follows works out both for the new one.
  row->CurrentUiData = row->_uiData[static_cast<std::size_t>(row->CurrentID)];
  RaiseRefresh();
  row->IsMoveProcess = false;
}

void PartialCustomElement::RaiseRefresh() {
  if (OnUpdateButtons.HasListeners()) OnUpdateButtons.Raise();
}

void PartialCustomElement::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<PartialCustomElement>("PartialCustomElement");
  // CurrentID, CurrentUiData and _cost are not template fields: Boot, Step and UpdateButtonstState
  // set them while the row runs.
  WithBootFields(registration)
      .Field("_partialType", &PartialCustomElement::_partialType)
      .Field("_types", &PartialCustomElement::_types)
      .Field("_key", &PartialCustomElement::_key)
      .Field("_uiData", &PartialCustomElement::_uiData)
      .Field("_buyBtn", &PartialCustomElement::_buyBtn)
      .Field("_rewardBtn", &PartialCustomElement::_rewardBtn)
      .Field("_equipBtn", &PartialCustomElement::_equipBtn)
      .Field("_unEquipBtn", &PartialCustomElement::_unEquipBtn)
      .Field("_preview", &PartialCustomElement::_preview)
      .Field("_priceText", &PartialCustomElement::_priceText)
      .Field("_priceConfig", &ShopWidgets::ReadPriceConfig<PartialCustomElement, &PartialCustomElement::_priceConfig>)
      .Field("_customizationController", &PartialCustomElement::_customizationController)
      .Field("_left", &PartialCustomElement::_left)
      .Field("_right", &PartialCustomElement::_right);
}

}  // namespace game
