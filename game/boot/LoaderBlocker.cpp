#include "game/boot/LoaderBlocker.h"

namespace game {

void LoaderBlocker::Start() {
  if (engine::GameObject* blocker = _blocker.Get()) blocker->SetActive(false);
  OnSetBlockerState.Add(engine::Bind(this, &LoaderBlocker::SetState));
}

void LoaderBlocker::SetState(bool obj) {
  if (engine::GameObject* blocker = _blocker.Get()) blocker->SetActive(obj);
}

}  // namespace game
