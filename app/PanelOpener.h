#pragma once
// --open-panel: opens a screen that no button of the game's own flow opens (the end screen, the
// rating screen, the booster popup), so that it can be seen and tried in the window. Once the
// in-game panel has opened, it raises the state machine's request for that state as an additional
// panel, laid over the game, as a caller with a finished game would. The end screen first gets
// what such a caller gives it: the frame on screen as its record picture, and the number of
// levels played as its score.

#include <optional>
#include <string_view>

#include "game/screens/UIState.h"

namespace engine {
class Engine;
class RenderDevice;
}  // namespace engine

namespace app {

class PanelOpener {
 public:
  // The states --open-panel names: "End", "Raiting", "BuyPopup".
  static std::optional<game::UIState> StateNamed(std::string_view name);

  explicit PanelOpener(game::UIState state) : state_(state) {}

  // After each frame is drawn, before it is presented. True once the request has been raised
  // (the opener is then done).
  bool AfterFrame(engine::Engine& engine, const engine::RenderDevice* device);

 private:
  game::UIState state_;
};

}  // namespace app
