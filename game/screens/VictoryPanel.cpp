/*
 * Runs the win panel from its opening to the player's choice. SetData stores the win's numbers and
 * allows one new press; Open wires the buttons and waits through two fades; Next and Replay hand
 * over to the level controller and start Close. Open and Close both advance shows_, so an opening
 * that wakes after a wait can tell whether it is still the latest. The bonus answer comes through
 * a callback, outside that sequence.
 */
#include "game/screens/VictoryPanel.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/audio/AudioController.h"
#include "game/level/GameController.h"
#include "game/save/SaveController.h"
#include "game/screens/RateUsScreen.h"
#include "game/wallet/CoinLabel.h"
#include "game/wallet/CoinsController.h"

namespace game {

std::string VictoryPanel::CoinsText(long long coins) { return CoinLabel::Text(std::to_string(coins), ""); }

void VictoryPanel::SetData(int LevelNum, int CoinsAdded, int nextLevelNumber) {
  IsClicked = false;
  _currentLevel = LevelNum;
  _coinsAddedd = CoinsAdded;
  _nextLevelNumber = nextLevelNumber;
}

engine::Task<> VictoryPanel::Open() {
  // This opening's ticket: if it is 1, a Close during the fade makes shows_ 2, and the comparison
  // after the wait ends the coroutine.
  const unsigned show = ++shows_;
  SetTakesPointer(true);
  AttachClick(_nextLevel.Get(), engine::Bind(this, &VictoryPanel::NextLevel));
  engine::ui::Image* nextImage = _nextLevel ? _nextLevel->Owner().GetComponent<engine::ui::Image>() : nullptr;
  if (nextImage != nullptr) nextImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  // Our button art holds no text: the label drawn on Next hides and shows with its image.
  std::vector<engine::Handle<engine::ui::Graphic>> nextLabels;
  if (_nextLevel)
    for (engine::ui::Graphic* graphic : _nextLevel->Owner().GetComponentsInChildren<engine::ui::Graphic>(true)) {
      // The image gets its own tween below, the one the coroutine waits for, so it stays out of
      // the label list.
      if (graphic == nextImage) continue;
      engine::Color color = graphic->GetColor();
      color.a = 0.0f;
      graphic->SetColor(color);
      nextLabels.emplace_back(graphic);
    }
  // Next is hidden by its alpha and not deactivated, so its presses are switched off separately
  // until the fade is done.
  if (engine::ui::Button* next = _nextLevel.Get()) next->SetInteractable(false);
  AttachClick(_replay.Get(), engine::Bind(this, &VictoryPanel::ReplayLevel));
  // A bonus taken on an earlier win left this button switched off.
  if (engine::ui::Button* bonus = _getBonus.Get()) bonus->SetInteractable(true);
  AttachClick(_getBonus.Get(), engine::Bind(this, &VictoryPanel::GetBonus));
  if (engine::ui::TextLabel* title = _leveltext.Get())
    title->SetText(_gamecontroller ? _gamecontroller->Title() : GameController::LevelTitle(0));
  if (engine::ui::TextLabel* coins = _coinsAddedText.Get()) coins->SetText(CoinsText(_coinsAddedd));
  // Close raises the same event with false, so the allowance lasts from here until the panel
  // starts to close.
  if (AdsController::OnStitialState.HasListeners()) AdsController::OnStitialState.Raise(true);
  if (AudioController::OnPlaySound.HasListeners()) AudioController::OnPlaySound.Raise(SoundType::Win);

  engine::Handle<VictoryPanel> self(this);
  engine::Task<> base = BasePanel::Open();
  co_await base;
  VictoryPanel* panel = self.Get();
  if (panel == nullptr || panel->shows_ != show) co_return;

  const SaveController* saves = SaveController::instance.Get();
  // The record is consulted only once it is loaded. The prompt is started without waiting for it,
  // so Next goes on to fade in meanwhile.
  if (saves != nullptr && saves->IsLoaded() && RateUsScreen::IsDue(saves->SaveData)) {
    if (RateUsScreen* prompt = panel->_screen.Get()) prompt->Open().Forget();
    else engine::Log::Error("VictoryPanel on " + panel->Owner().Path() + ": _screen is not set; no rate-us prompt");
  }

  engine::Handle<engine::ui::Image> image(nextImage);
  // These fades start together with the image's and last as long, so waiting for the image alone
  // covers them. The labels are held by handle because one may have been destroyed during the
  // panel's fade.
  for (const engine::Handle<engine::ui::Graphic>& label : nextLabels)
    if (label) engine::tween::FadeAlpha(label.Get(), 1.0f, kNextFadeSeconds);
  if (image) {
    engine::tween::Tween fade = engine::tween::FadeAlpha(image.Get(), 1.0f, kNextFadeSeconds);
    co_await fade;
  }
  panel = self.Get();
  if (panel == nullptr || panel->shows_ != show) co_return;
  if (engine::ui::Button* next = panel->_nextLevel.Get()) next->SetInteractable(true);
}

engine::Task<> VictoryPanel::Close() {
  // Advanced before the first wait, so an opening still in its fades finds itself out of date when
  // it resumes.
  ++shows_;
  DetachHandlers();
  if (AdsController::OnStitialState.HasListeners()) AdsController::OnStitialState.Raise(false);
  // The level beneath is already the next one to play: the fading panel lets the player draw.
  SetTakesPointer(false);
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void VictoryPanel::NextLevel() {
  // Next and Replay share this guard, so whichever is pressed first shuts out the other until
  // SetData runs again.
  if (IsClicked) return;
  IsClicked = true;
  engine::Log::Error("Click btn");
  GameController* controller = _gamecontroller.Get();
  if (controller == nullptr) {
    engine::Log::Error("VictoryPanel on " + Owner().Path() + ": _gamecontroller is not set; the win is not recorded");
    return;
  }
  // The win is recorded under the level SetData named, before the controller moves on. The panel
  // closes only when SetNextLevel answers true.
  controller->UpdateLevelData(true, _currentLevel);
  if (controller->SetNextLevel()) Close().Forget();
}

void VictoryPanel::ReplayLevel() {
  if (IsClicked) return;
  IsClicked = true;
  if (GameController* controller = _gamecontroller.Get()) controller->Replay();
  else engine::Log::Error("VictoryPanel on " + Owner().Path() + ": _gamecontroller is not set; nothing to replay");
  Close().Forget();
}

void VictoryPanel::GetBonus() {
  // With no ads listener the press does nothing, and the button stays usable.
  if (!AdsController::OnShowReward.HasListeners()) return;
  engine::Handle<VictoryPanel> self(this);
  // A late answer still credits, also after the panel has closed.
  AdsController::OnShowReward.Raise("x2", [self](AdvertisementStatus status) {
    VictoryPanel* panel = self.Get();
    if (panel == nullptr) return;
    if (status == AdvertisementStatus::Completed) panel->OnBonusGetted();
    else panel->OnNoReward();
  });
}

void VictoryPanel::OnBonusGetted() {
  if (engine::ui::Button* bonus = _getBonus.Get()) bonus->SetInteractable(false);
  // The win has already paid the coins once, so the label shows double while the wallet gets only
  // the second half: for 50 coins it shows 100 and adds 50. 2LL doubles in 64 bits, so a large
  // amount cannot overflow.
  if (engine::ui::TextLabel* coins = _coinsAddedText.Get()) coins->SetText(CoinsText(2LL * _coinsAddedd));
  if (CoinsController::OnAddMoney.HasListeners()) CoinsController::OnAddMoney.Raise(_coinsAddedd);
}

// Changes neither label nor button, so the player can ask for the bonus again.
void VictoryPanel::OnNoReward() { engine::Log::Error("No reward or skipped"); }

}  // namespace game
