#pragma once
// The settings panel. Here: its open-state question, which level objects ask before they answer a
// tap, so that a tap meant for the settings does not also wake a prop.

#include "engine/core/Event.h"
#include "game/screens/BasePanel.h"

namespace game {

class SettingsPanel : public BasePanel {
 public:
  using SettinhsOpened = engine::Delegate<bool()>;
  // Answers IsOpen once the panel has been active for a frame; no listener before that.
  static inline SettinhsOpened OnSettingsOpened;

  void Start() override;

 private:
  bool CheckOpen();
};

}  // namespace game
