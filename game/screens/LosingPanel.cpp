/*
 * Shows the lost level's panel and carries out the player's choice between replaying and skipping.
 * Opening and closing mirror each other: pointer, interstitial state and clicks are switched on by
 * one and off by the other. Both also advance shows_, which ties a skip answer to the showing that
 * asked for it.
 */
#include "game/screens/LosingPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/level/GameController.h"
#include "game/level/LevelData.h"

namespace game {

engine::Task<> LosingPanel::Open() {
  ++shows_;
  // Close turns this off, so a reopened panel has to claim the pointer again.
  SetTakesPointer(true);
  if (AdsController::OnStitialState.HasListeners()) AdsController::OnStitialState.Raise(true);
  AttachClick(_skip.Get(), engine::Bind(this, &LosingPanel::SkipLevel));
  AttachClick(_replay.Get(), engine::Bind(this, &LosingPanel::ReplayLevel));
  if (engine::ui::TextLabel* title = _leveltext.Get())
    title->SetText(_gamecontroller ? _gamecontroller->Title() : GameController::LevelTitle(0));
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> LosingPanel::Close() {
  ++shows_;
  if (AdsController::OnStitialState.HasListeners()) AdsController::OnStitialState.Raise(false);
  DetachHandlers();
  // The level beneath is already the next one to play: the fading panel lets the player draw.
  SetTakesPointer(false);
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void LosingPanel::ReplayLevel() {
  if (GameController* controller = _gamecontroller.Get()) controller->Replay();
  else engine::Log::Error("LosingPanel on " + Owner().Path() + ": _gamecontroller is not set; nothing to replay");
  // The level is rebuilt before the panel starts to fade, and the fade is not waited for.
  Close().Forget();
}

void LosingPanel::SkipLevel() {
  if (!AdsController::OnShowReward.HasListeners()) return;
  const GameController* controller = _gamecontroller.Get();
  const engine::Handle<LevelData> asked = controller != nullptr ? controller->_currentLevel : engine::Handle<LevelData>();
  const unsigned show = shows_;
  engine::Handle<LosingPanel> self(this);
  AdsController::OnShowReward.Raise("f", [self, show, asked](AdvertisementStatus status) {
    if (LosingPanel* panel = self.Get()) panel->OnSkipAnswer(show, asked, status);
  });
}

void LosingPanel::OnSkipAnswer(unsigned show, const engine::Handle<LevelData>& asked, AdvertisementStatus status) {
  if (status != AdvertisementStatus::Completed) return;
  GameController* controller = _gamecontroller.Get();
  if (controller == nullptr) return;
  // If the first showing asks with show 1 and the player replays, Close makes shows_ 2, and the
  // answer carrying 1 is refused even if the panel has reopened as 3.
  if (show != shows_ || !asked.IsAlive() || asked != controller->_currentLevel) {
    engine::Log::Warning("LosingPanel: a skip was granted after the panel closed; nothing is skipped");
    return;
  }
  controller->PassedLevel();
  // Closing advances shows_, so a second answer to the same request is refused as well.
  Close().Forget();
}

}  // namespace game
