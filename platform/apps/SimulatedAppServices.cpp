/*
 * Answers a dependency check through the timer, with the status that was configured when the check
 * was asked for.
 */
#include "platform/apps/SimulatedAppServices.h"

namespace platform {

void SimulatedAppServices::CheckAndFixDependencies(std::function<void(AppServicesStatus)> onMainThread) {
  ++checks_;
  const AppServicesStatus status = settings_.status;
  timer_.After(settings_.delayMs, [status, onMainThread = std::move(onMainThread)] {
    if (onMainThread) onMainThread(status);
  });
}

}  // namespace platform
