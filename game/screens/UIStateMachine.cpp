/*
 * Switches screens in one coroutine per request: a plain request first closes the current panel,
 * then the panel serving the new state is looked up and opened. Boot attaches the handler to the
 * static event and opens Loading itself. _openedPanels tracks what is up, and IsBuzzy checks it
 * against _blackList.
 */
#include "game/screens/UIStateMachine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

bool UIStateMachine::IsBuzzy() const {
  for (UIState state : _blackList)
    if (std::find(_openedPanels.begin(), _openedPanels.end(), state) != _openedPanels.end()) return true;
  return false;
}

engine::Task<> UIStateMachine::Boot() {
  engine::Handle<UIStateMachine> self(this);
  engine::Task<> baseBoot = BaseBoot::Boot();
  co_await baseBoot;
  UIStateMachine* machine = self.Get();
  if (machine == nullptr) co_return;
  OnOpenPanel.Add(engine::Bind(machine, &UIStateMachine::OpenPanel));
  machine->OpenPanel(UIState::Loading, false);
}

void UIStateMachine::OpenPanel(UIState state, bool isAdditional) { OpenPanelRoutine(state, isAdditional); }

engine::Task<> UIStateMachine::OpenPanelRoutine(UIState state, bool isAdditional) {
  if (_isProcess) co_return;
  _isProcess = true;
  engine::Handle<UIStateMachine> self(this);
  if (BasePanel* current = CurrentPanel.Get(); current != nullptr && !isAdditional) {
    // Removed before the wait, so IsBuzzy stops counting the panel as soon as it begins to close.
    std::erase(_openedPanels, current->State());
    engine::Task<> closing = current->Close();
    co_await closing;
  }
  UIStateMachine* machine = self.Get();
  if (machine == nullptr) co_return;
  machine->CurrentPanel = nullptr;
  for (const auto& panel : machine->_panels) {
    if (panel && panel->State() == state) {
      machine->CurrentPanel = panel;
      break;
    }
  }
  // Cleared before the opening is awaited, so a new request is accepted while this panel is still
  // opening.
  machine->_isProcess = false;
  BasePanel* next = machine->CurrentPanel.Get();
  if (next == nullptr) {
    engine::Log::Error("UIStateMachine: no panel serves the state " + UIStateName(state));
    co_return;
  }
  // With Shop laid over Game, a plain request for Game finds Game still listed and adds no second
  // entry.
  if (std::find(machine->_openedPanels.begin(), machine->_openedPanels.end(), next->State()) ==
      machine->_openedPanels.end())
    machine->_openedPanels.push_back(next->State());
  engine::Task<> opening = next->Open();
  co_await opening;
}

}  // namespace game
