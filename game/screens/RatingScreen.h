#pragma once
// The rating screen, laid over the end screen by its rating button. Its return button goes back to
// the end screen while the end screen's object is active, and to the game otherwise. It fills no
// leaderboard of its own: its rows (RaitingElement) and marker (NextSphereShower) are there for
// whoever has one to show.

#include <vector>

#include "engine/routine/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/BasePanel.h"
#include "game/screens/RaitingData.h"
#include "game/screens/RaitingElement.h"

namespace game {

class RatingScreen : public BasePanel {
 public:
  // Nothing reads these: they are the leaderboard's, for whoever fills one.
  bool IsFakeRating = false;
  engine::Handle<engine::ui::ScrollRect> _container;
  engine::Handle<RaitingElement> _pfb;
  std::vector<RaitingData> _fakeData;
  std::vector<engine::Handle<RaitingElement>> _elements;

  engine::Handle<engine::ui::Button> _return;
  // The end screen's object: its own active flag says where the return button leads.
  engine::Handle<engine::GameObject> _endScreen;

  // Nothing reads these either.
  engine::Handle<engine::GameObject> _requireObj;
  engine::Handle<engine::GameObject> _loadIndicator;
  std::vector<RaitingData> _currentData;

  engine::Task<> Close() override;
  engine::Task<> Open() override;

 private:
  void OnReturn();
};

}  // namespace game
