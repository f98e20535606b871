/*
 * Asks the app-services kit for its dependency check and keeps its default application if the
 * answer is Available. Boot's task is complete on return, whatever the check answers.
 */
#include "game/services/AppSdkService.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/Handle.h"
#include "platform/PlatformKits.h"

namespace game {

engine::Task<> AppSdkService::Boot() {
  platform::AppServices* apps = platform::PlatformKits::Apps();
  if (apps == nullptr) {
    engine::Log::Error("Could not resolve all app services dependencies: no app-services kit is installed");
    return engine::CompletedTask();
  }
  // The answer may come after this component is destroyed; the handle then yields nothing and the
  // answer is dropped.
  engine::Handle<AppSdkService> self(this);
  apps->CheckAndFixDependencies([self](platform::AppServicesStatus status) {
    if (AppSdkService* service = self.Get()) service->OnChecked(status);
  });
  return engine::CompletedTask();
}

void AppSdkService::OnChecked(platform::AppServicesStatus status) {
  if (status == platform::AppServicesStatus::Available) {
    // Fetched anew when the answer comes; if no kit is installed by then, App() answers null.
    platform::AppServices* apps = platform::PlatformKits::Apps();
    _app = apps != nullptr ? apps->DefaultApp() : nullptr;
    return;
  }
  engine::Log::Error(engine::StrCat("Could not resolve all app services dependencies: ",
                                    platform::AppServicesStatusName(status)));
}

}  // namespace game
