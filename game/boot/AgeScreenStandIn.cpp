/*
 * Start asks the engine to destroy the object holding this component.
 */
#include "game/boot/AgeScreenStandIn.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace game {

void AgeScreenStandIn::Start() { GetEngine().Destroy(&Owner()); }

}  // namespace game
