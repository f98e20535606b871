#pragma once
// The full-screen blocker shown while the sign-in is pending and until the saved record has loaded.

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Component.h"

namespace game {

class LoaderBlocker : public engine::Component {
 public:
  // true by the sign-in request, false by SaveController when the record is in place.
  static inline engine::Event<bool> OnSetBlockerState;

  // Authored: the full-screen object shown and hidden.
  engine::Handle<engine::GameObject> _blocker;

  void Start() override;
  void SetState(bool obj);
};

}  // namespace game
