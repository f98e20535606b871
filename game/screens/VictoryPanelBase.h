#pragma once
// What the level controller needs of the victory panel: its data, then its opening, which the
// controller starts without waiting. The victory panel derives from it; tests fake it.

#include "game/screens/BasePanel.h"

namespace game {

class VictoryPanelBase : public BasePanel {
 public:
  // The won level's number, the coins the level credited, and the next level's number (always 1).
  virtual void SetData(int LevelNum, int CoinsAdded, int nextLevelNumber) = 0;
};

}  // namespace game
