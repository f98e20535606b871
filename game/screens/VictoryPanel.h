#pragma once
// The panel of a won level, opened by the level controller (SetData, then Open). Its opening wires
// the buttons, hides Next (its image and its label), writes the title and the coins the win paid,
// switches on the interstitial allowance, plays the win sound and fades in; then it may call up the
// rate-us prompt and fades Next in over a second, after which Next works. Next records the win and moves on;
// Replay plays the level again and leaves the win unrecorded; the bonus doubles the coins for a
// rewarded video ("x2"). Next and Replay react once per SetData.
//
// An opening that the panel's closing overtakes (Replay pressed during the fades) stops where it
// is: no rate-us prompt over the next level, no Next fading in on a closed panel.
//
// While up it takes every press meant for the in-game bar or the level beneath; once it closes,
// the level beneath is the one to play, so the fading panel lets the pointer through.

#include <string>

#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdvertisementStatus.h"
#include "game/screens/VictoryPanelBase.h"

namespace game {

class GameController;
class RateUsScreen;

class VictoryPanel : public VictoryPanelBase {
 public:
  // How long Next takes to appear once the panel has faded in.
  static constexpr float kNextFadeSeconds = 1.0f;

  // Authored.
  engine::Handle<engine::ui::Button> _nextLevel;
  engine::Handle<engine::ui::Button> _replay;
  engine::Handle<engine::ui::Button> _getBonus;
  engine::Handle<engine::ui::TextLabel> _leveltext;
  engine::Handle<engine::ui::TextLabel> _coinsAddedText;
  engine::Handle<GameController> _gamecontroller;
  engine::Handle<RateUsScreen> _screen;

  // Run time.
  int _currentLevel = 0;  // the won level's number, the key of its counters
  int _coinsAddedd = 0;   // the coins the win credited
  int _nextLevelNumber = 0;  // nothing reads it
  bool IsClicked = false;    // Next or Replay has been pressed since SetData

  void SetData(int LevelNum, int CoinsAdded, int nextLevelNumber) override;
  engine::Task<> Close() override;
  engine::Task<> Open() override;

  // The coin label: the amount and the coin sprite, with no space between.
  static std::string CoinsText(long long coins);

 private:
  void NextLevel();
  void ReplayLevel();
  void GetBonus();
  void OnBonusGetted();
  void OnNoReward();

  // Counts openings and closings, so that an opening knows when a closing has overtaken it.
  unsigned shows_ = 0;
};

}  // namespace game
