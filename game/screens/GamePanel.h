#pragma once
// The in-game bar over the level. Its first opening wires its buttons, waits 200 ms and starts
// play (GameController::StartGame), then fades in; later openings (back from the settings or the
// shop) change nothing. Its buttons ask for the settings and shop overlays, rebuild the level, skip
// it for a rewarded video ("f") and open the list of other apps over the bar.
//
// A skip answer counts only for the level it was asked for, while that level is still being
// played: an answer that arrives after the level was replaced, or after it was won or lost, skips
// nothing (it would record a skip of a level already decided and move on under its panel).

#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/ads/AdvertisementStatus.h"
#include "game/screens/BasePanel.h"

namespace game {

class GameController;
class LevelData;
class OurGamesScreen;

class GamePanel : public BasePanel {
 public:
  // Game time between the first opening and the start of play.
  static constexpr int kStartDelayMs = 200;

  // Authored.
  engine::Handle<engine::ui::Button> _settings;
  engine::Handle<engine::ui::Button> _shop;
  engine::Handle<engine::ui::Button> _retry;
  engine::Handle<engine::ui::Button> _ads;
  engine::Handle<engine::ui::Button> _ourGamesBtn;
  engine::Handle<OurGamesScreen> _ourScreen;
  engine::Handle<GameController> _controller;

  engine::Task<> Close() override;
  engine::Task<> Open() override;

 private:
  void OpenSettings();
  void OpenShop();
  void Retry();
  void SkipLvlAds();
  void OpenOurGames();
  void OnSkipAnswer(const engine::Handle<LevelData>& asked, AdvertisementStatus status);

  // The first opening is waiting to start play; a second opening meanwhile starts nothing more.
  bool starting_ = false;
};

}  // namespace game
