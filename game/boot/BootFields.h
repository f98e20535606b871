#pragma once
// The authored field every booter shares, for the registrations: "DelayInMS", milliseconds of
// game time, not negative.

#include "engine/templates/ComponentRegistry.h"
#include "game/boot/BaseBoot.h"

namespace game {

template <typename T>
engine::ComponentRegistration<T>& WithBootFields(engine::ComponentRegistration<T>& registration) {
  return registration.Field("DelayInMS", [](T& booter, engine::FieldReader& r) {
    int delayMs = 0;
    if (!r.Read(delayMs)) return false;
    if (delayMs < 0) return r.Fail("must not be negative");
    booter.SetDelayInMS(delayMs);
    return true;
  });
}

}  // namespace game
