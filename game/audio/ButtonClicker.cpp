/*
 * Turns clicks on a UI button into tap requests to AudioController: Awake settles which button,
 * Start attaches Click to it.
 */
#include "game/audio/ButtonClicker.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioController.h"

namespace game {

void ButtonClicker::Awake() {
  if (!button) button = Owner().GetComponent<engine::ui::Button>();
}

void ButtonClicker::Start() {
  if (engine::ui::Button* b = button.Get()) b->OnClick().AddListener(engine::Bind(this, &ButtonClicker::Click));
  else engine::Log::Error("ButtonClicker on " + Owner().Path() + ": no button");
}

// Until the audio controller has booted and listens, a click stays silent.
void ButtonClicker::Click() {
  if (AudioController::OnPlaySound.HasListeners()) AudioController::OnPlaySound.Raise(SoundType::Tap);
}

}  // namespace game
