#include "game/screens/SettingsPanel.h"

namespace game {

void SettingsPanel::Start() { OnSettingsOpened.Add(engine::Bind(this, &SettingsPanel::CheckOpen)); }

bool SettingsPanel::CheckOpen() { return IsOpen; }

}  // namespace game
