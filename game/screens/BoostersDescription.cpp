/*
 * Switches a booster's picture and text together through one helper, which logs an unset part
 * under the booster's name and returns, so one missing part does not keep the other from
 * switching.
 */
#include "game/screens/BoostersDescription.h"

#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {

void SetShown(const engine::Handle<engine::GameObject>& part, bool shown, const char* name, Booster type) {
  if (engine::GameObject* object = part.Get()) {
    object->SetActive(shown);
    return;
  }
  engine::Log::Error(std::string("BoostersDescription of ") + BoosterName(type) + ": " + name + " is not set; skipped");
}

}  // namespace

void BoostersDescription::On() const {
  SetShown(Image, true, "Image", Type);
  SetShown(Description, true, "Description", Type);
}

void BoostersDescription::Off() const {
  SetShown(Image, false, "Image", Type);
  SetShown(Description, false, "Description", Type);
}

}  // namespace game
