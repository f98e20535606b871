#pragma once
// A category row of the shop: it sells kits one category at a time. Its slots (_types) are bought,
// put on and taken off together; its PartialType names its price category. The row shows a
// carousel of kit cards, stepped with a left and a right button; buy, reward ("t"), equip and
// unequip act on the card in view.
//
// A purchase makes every slot of the row own the card's key; when every slot but the two character
// slots then owns it, the full set is granted too (the full-set cards learn of it at their next
// refresh). Equip wears the key on the row's slots only, unequip wears "Base" there; neither
// changes which full set counts as selected.
//
// A booter: after its start delay it wires its buttons, listens to OnUpdateButtons (raised by every
// row action and at the end of every carousel step), shows its first card and refreshes. It does
// not refresh when it becomes enabled; enabled before the saved record has loaded it only hides its
// buttons, leaving the price label as authored.
//
// Sound behaviour where a plain reading would fail: a rewarded unlock grants the card that was in
// view when the video was asked for, whatever the carousel shows when the answer comes; coins are
// asked for only when the record is there to take the grant; an empty carousel hides the buttons
// and is logged; a carousel of one card steps to itself, sliding it in from the side alone.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/boot/BaseBoot.h"
#include "game/custom/CustomType.h"
#include "game/custom/CustomizationController.h"
#include "game/custom/CustompartialUIData.h"
#include "game/custom/PartialType.h"
#include "game/custom/PriceConfig.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SaveController;

class PartialCustomElement : public BaseBoot {
 public:
  // The tag of the rewarded-video request.
  static constexpr const char* kRewardTag = "t";
  // Seconds of one carousel step.
  static constexpr float kStepSeconds = 0.5f;

  // Authored.
  PartialType _partialType = PartialType::Objects;
  std::vector<CustomType> _types;
  // Nothing reads it.
  std::string _key;
  std::vector<CustompartialUIData> _uiData;
  engine::Handle<engine::ui::Button> _buyBtn;
  engine::Handle<engine::ui::Button> _rewardBtn;
  engine::Handle<engine::ui::Button> _equipBtn;
  engine::Handle<engine::ui::Button> _unEquipBtn;
  // The price of the card in view; every refresh overwrites it.
  int _cost = 0;
  // Nothing reads it.
  engine::Handle<engine::ui::Image> _preview;
  engine::Handle<engine::ui::TextLabel> _priceText;
  std::shared_ptr<const PriceConfig> _priceConfig;
  engine::Handle<CustomizationController> _customizationController;
  engine::Handle<engine::ui::Button> _left;
  engine::Handle<engine::ui::Button> _right;

  // Bound at boot to SaveController::instance unless set.
  engine::Handle<SaveController> _controller;
  // Every booted row refreshes itself when this is raised.
  static inline engine::Event<> OnUpdateButtons;
  // The card in view, which every button acts on; none until the boot.
  std::optional<CustompartialUIData> CurrentUiData;
  // The index of the card in view, or of the card coming into view during a step.
  int CurrentID = 0;
  // Anchored positions left and right of the view.
  engine::Vec2 _leftPose{-350.0f, 0.0f};
  engine::Vec2 _rightPose{350.0f, 0.0f};
  // A carousel step is running; a click meanwhile is ignored.
  bool IsMoveProcess = false;

  engine::Task<> Boot() override;
  void OnEnable() override;

  // Carousel steps, started without being awaited: to the previous card and to the next, wrapping.
  void MoveLeft();
  void MoveRight();

  // Template fields: DelayInMS, _partialType, _types, _key, _uiData ([{"Transform": ref, "Key":
  // key}]), _buyBtn, _rewardBtn, _equipBtn, _unEquipBtn, _preview, _priceText, _priceConfig (a price
  // file under content/), _customizationController, _left, _right.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void UpdateButtonstState();
  void BuyCustom();
  void RewardCustom();
  void EquipCustom();
  void UnEquipCustom();
  // Grants `key` to the row's slots (and maybe the full set), saves and refreshes the rows.
  void OnCustomBuyed(const std::string& key);
  void OnNoMoney();
  void OnNoReward();
  bool GetBuyedStatus() const;
  bool GetEquipStatus() const;
  bool IsBuyed() const { return GetBuyedStatus(); }
  bool IsEquiped() const { return GetEquipStatus(); }

  void HideButtons();
  engine::Task<> Step(int direction);
  static void RaiseRefresh();
};

}  // namespace game
