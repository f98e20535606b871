/*
 * Polls after each frame until the game's panel is up, then prepares the requested screen and
 * raises one open request. Nothing is changed while it waits, so a false result means calling
 * again next frame. No record is kept of a raised request: the caller must stop after true, or the
 * panel is requested again.
 */
#include "app/PanelOpener.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderDevice.h"
#include "game/save/SaveController.h"
#include "game/screens/EndGame.h"
#include "game/screens/UIStateMachine.h"

namespace app {

std::optional<game::UIState> PanelOpener::StateNamed(std::string_view name) {
  // Only these three states can be named, and the text must equal UIStateName's spelling exactly;
  // anything else gives nullopt.
  for (game::UIState state : {game::UIState::End, game::UIState::Raiting, game::UIState::BuyPopup})
    if (game::UIStateName(state) == name) return state;
  return std::nullopt;
}

bool PanelOpener::AfterFrame(engine::Engine& engine, const engine::RenderDevice* device) {
  // Up: the state machine listens, and its current panel is the in-game panel, fully shown.
  const std::vector<game::UIStateMachine*> machines = engine.FindComponents<game::UIStateMachine>(true);
  if (machines.empty() || !game::UIStateMachine::OnOpenPanel.HasListeners()) return false;
  const game::BasePanel* current = machines.front()->CurrentPanel.Get();
  if (current == nullptr || current->State() != game::UIState::Game || !current->IsOpen) return false;

  if (state_ == game::UIState::End) {
    const std::vector<game::EndGame*> screens = engine.FindComponents<game::EndGame>(true);
    if (screens.empty()) {
      engine::Log::Error("--open-panel End: the scene has no end screen");
    } else {
      game::SaveController* saves = game::SaveController::instance.Get();
      // Without loaded save data the score is 0.
      screens.front()->SetScore(saves != nullptr && saves->IsLoaded() ? saves->SaveData.PLayedLvlCount() : 0);
      // The pixels are read before the request is raised, so the picture shows the game without
      // the end screen over it.
      std::shared_ptr<engine::Picture> frame =
          device != nullptr ? engine::Picture::FromSurface(device->ReadPixels()) : nullptr;
      if (frame != nullptr) screens.front()->SetImage(std::move(frame));
      else engine::Log::Error("--open-panel End: the frame cannot be read back; the end screen has no picture");
    }
  }
  // A missing end screen or picture is only logged; the request still goes out.
  engine::Log::Info("--open-panel: requesting " + game::UIStateName(state_));
  game::UIStateMachine::OnOpenPanel.Raise(state_, true);
  return true;
}

}  // namespace app
