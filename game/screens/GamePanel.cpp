/*
 * Runs the in-game bar, with one full opening and short ones after it. The full opening attaches
 * the five clicks, waits, starts the level and then fades the bar in; starting_ guards the wait,
 * and IsOpen sends later openings down the short path. Closing detaches the clicks. A skip makes a
 * round trip through AdsController: the level it was asked for travels with the request and is
 * compared with the current one when the answer comes.
 */
#include "game/screens/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/level/GameController.h"
#include "game/level/LevelData.h"
#include "game/screens/OurGamesScreen.h"
#include "game/screens/UIStateMachine.h"

namespace game {

engine::Task<> GamePanel::Open() {
  // Asked again while the first opening waits to start play: that opening does it all.
  if (starting_) co_return;
  if (IsOpen) {
    // Back from an overlay: the level keeps running and the buttons stay wired once.
    engine::Task<> base = BasePanel::Open();
    co_await base;
    co_return;
  }
  AttachClick(_settings.Get(), engine::Bind(this, &GamePanel::OpenSettings));
  AttachClick(_shop.Get(), engine::Bind(this, &GamePanel::OpenShop));
  AttachClick(_retry.Get(), engine::Bind(this, &GamePanel::Retry));
  AttachClick(_ads.Get(), engine::Bind(this, &GamePanel::SkipLvlAds));
  AttachClick(_ourGamesBtn.Get(), engine::Bind(this, &GamePanel::OpenOurGames));
  engine::Handle<GamePanel> self(this);
  starting_ = true;
  co_await engine::Delay(kStartDelayMs);
  // The panel can be destroyed during the 200 ms, so from here on the code goes through the handle
  // and not through this.
  GamePanel* panel = self.Get();
  if (panel == nullptr) co_return;
  panel->starting_ = false;
  if (GameController* controller = panel->_controller.Get()) controller->StartGame();
  else engine::Log::Error("GamePanel on " + panel->Owner().Path() + ": _controller is not set; no level to play");
  engine::Task<> base = panel->BasePanel::Open();
  co_await base;
}

engine::Task<> GamePanel::Close() {
  if (!IsOpen) co_return;
  // The next full opening attaches all five clicks again; any left attached here would then run
  // twice.
  DetachHandlers();
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void GamePanel::OpenSettings() {
  UIStateMachine::Request(UIState::Setting, true);
}

void GamePanel::OpenShop() {
  UIStateMachine::Request(UIState::Shop, true);
}

void GamePanel::Retry() {
  if (GameController* controller = _controller.Get()) controller->Replay();
}

void GamePanel::SkipLvlAds() {
  if (!AdsController::OnShowReward.HasListeners()) return;
  GameController* controller = _controller.Get();
  // Without a controller the handle stays empty, and an empty handle cannot pass the IsAlive check
  // in OnSkipAnswer.
  const engine::Handle<LevelData> asked = controller != nullptr ? controller->_currentLevel : engine::Handle<LevelData>();
  engine::Handle<GamePanel> self(this);
  AdsController::OnShowReward.Raise("f", [self, asked](AdvertisementStatus status) {
    if (GamePanel* panel = self.Get()) panel->OnSkipAnswer(asked, status);
  });
}

void GamePanel::OnSkipAnswer(const engine::Handle<LevelData>& asked, AdvertisementStatus status) {
  if (status != AdvertisementStatus::Completed) return;
  GameController* controller = _controller.Get();
  if (controller == nullptr) return;
  // An answer is late in three ways: the level object is gone, another level has taken its place,
  // or the same level was decided while the video ran.
  if (!asked.IsAlive() || asked != controller->_currentLevel || controller->IsDecided()) {
    engine::Log::Warning("GamePanel: a skip was granted for a level no longer in play; nothing is skipped");
    return;
  }
  controller->PassedLevel();
}

void GamePanel::OpenOurGames() {
  if (OurGamesScreen* list = _ourScreen.Get()) list->Open().Forget();
  else engine::Log::Error("GamePanel on " + Owner().Path() + ": _ourScreen is not set");
}

}  // namespace game
