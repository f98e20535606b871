#pragma once
// The panel of a lost level, opened by the level controller (SetData, then Open). Its opening
// switches on the interstitial allowance, wires Replay and Skip, writes the title and fades in.
// Replay rebuilds the level and closes the panel; Skip asks for a rewarded video ("f") and, once
// it is earned, skips the level and closes the panel.
//
// A skip answer counts only while this panel is still up for the level it was asked for: one that
// arrives after the panel closed (the player replayed meanwhile) skips nothing.
//
// While up it takes every press meant for the in-game bar or the level beneath; once it closes,
// the level beneath is the one to play, so the fading panel lets the pointer through.

#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdvertisementStatus.h"
#include "game/screens/LosingPanelBase.h"

namespace game {

class GameController;
class LevelData;

class LosingPanel : public LosingPanelBase {
 public:
  // Authored.
  engine::Handle<engine::ui::Button> _replay;
  engine::Handle<engine::ui::Button> _skip;
  engine::Handle<engine::ui::TextLabel> _leveltext;
  engine::Handle<GameController> _gamecontroller;

  // Run time: the lost level's number; nothing reads it.
  int _currentLevel = 0;

  void SetData(int levelNumber) override { _currentLevel = levelNumber; }
  engine::Task<> Close() override;
  engine::Task<> Open() override;

 private:
  void ReplayLevel();
  void SkipLevel();
  void OnSkipAnswer(unsigned show, const engine::Handle<LevelData>& asked, AdvertisementStatus status);

  // Counts openings and closings: a skip answer belongs to the showing it was asked in.
  unsigned shows_ = 0;
};

}  // namespace game
