#pragma once
// The screen switchboard. A plain request closes the current panel and opens the requested one;
// an additional request lays the requested panel over the current one. Requests that arrive while
// an accepted plain request is still closing the current panel are dropped.

#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "game/boot/BaseBoot.h"
#include "game/screens/BasePanel.h"
#include "game/screens/UIState.h"

namespace game {

class UIStateMachine : public BaseBoot {
 public:
  // Authored: every panel a request can switch to.
  std::vector<engine::Handle<BasePanel>> _panels;
  // States opened by accepted requests and not yet closed by a plain request, each at most once.
  std::vector<UIState> _openedPanels;
  // States that make IsBuzzy true while they are opened.
  std::vector<UIState> _blackList;
  // Nothing reads it.
  std::vector<UIState> _whiteList;
  // An accepted plain request is waiting for the current panel to close.
  bool _isProcess = false;

  // (state, isAdditional). The state machine's own handler is attached at boot.
  static inline engine::Event<UIState, bool> OnOpenPanel;
  // Raises OnOpenPanel when anything listens (no state machine: nothing happens).
  static void Request(UIState state, bool isAdditional) {
    if (OnOpenPanel.HasListeners()) OnOpenPanel.Raise(state, isAdditional);
  }

  // The panel of the last accepted request.
  engine::Handle<BasePanel> CurrentPanel;

  bool IsBuzzy() const;

  engine::Task<> Boot() override;

 private:
  void OpenPanel(UIState state, bool isAdditional);
  engine::Task<> OpenPanelRoutine(UIState state, bool isAdditional);
};

}  // namespace game
