#pragma once
// The app-services kit: a dependency check (which also tries to fix what it finds) run at start-up,
// and the kit's default application once the check has passed.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class AppServicesStatus : int {
  Available = 0,
  Missing = 1,
  Outdated = 2,
  Disabled = 3,
  Failed = 4,
};

constexpr std::string_view AppServicesStatusName(AppServicesStatus status) {
  switch (status) {
    case AppServicesStatus::Available: return "Available";
    case AppServicesStatus::Missing: return "Missing";
    case AppServicesStatus::Outdated: return "Outdated";
    case AppServicesStatus::Disabled: return "Disabled";
    case AppServicesStatus::Failed: return "Failed";
  }
  return "Unknown";
}

struct AppHandle {
  std::string name;
};

class AppServices {
 public:
  virtual ~AppServices() = default;
  // Runs the check inside the kit; onMainThread gets its status on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(AppServicesStatus)> onMainThread) = 0;
  // The kit's default application; only meaningful after a check that answered Available.
  virtual const AppHandle* DefaultApp() const = 0;
};

}  // namespace platform
