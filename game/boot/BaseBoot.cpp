#include "game/boot/BaseBoot.h"

#include "engine/routine/Scheduler.h"
#include "engine/scene/Handle.h"

namespace game {

engine::Task<> BaseBoot::Boot() {
  // The booter may be destroyed while it waits: only the handle is trusted after the delay.
  engine::Handle<BaseBoot> self(this);
  co_await engine::Delay(DelayInMS());
  if (BaseBoot* booter = self.Get()) booter->IsBooted = true;
}

}  // namespace game
