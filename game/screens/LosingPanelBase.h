#pragma once
// What the level controller needs of the losing panel: the lost level's number, then its opening,
// which the controller starts without waiting. The losing panel derives from it; tests fake it.

#include "game/screens/BasePanel.h"

namespace game {

class LosingPanelBase : public BasePanel {
 public:
  virtual void SetData(int levelNumber) = 0;
};

}  // namespace game
