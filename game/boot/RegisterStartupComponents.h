#pragma once
// Registers the start-up and saved-progress components with the template registry:
//
//   CustomStart       _booters [refs], _saves (ref)
//   LoaderBlocker     _blocker (object ref)
//   SaveController    DelayInMS, cloudController (ref)
//   CloudController   (no fields)
//   CoinsController   DelayInMS
//   AppSdkService     DelayInMS

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterStartupComponents(engine::ComponentRegistry& registry);

}  // namespace game
