/*
 * Drives the service's boot against a configurable app-services kit and checks that the app is
 * kept only for the Available status, while the other two log an error that names the status.
 * Boot() hands back a finished task at once and the kit's answer follows 500 ms later, so the test
 * steps the clock to either side of it. IsBooted stays false even after the app has arrived.
 */
#include "game/services/AppSdkService.h"

#include <gtest/gtest.h>

#include "engine/core/StrCat.h"
#include "tests/game/boot/StartupFixture.h"

using platform::AppServicesStatus;
using startuptest::StartupFixture;

namespace {

class AppSdkServiceTest : public StartupFixture {};

TEST_F(AppSdkServiceTest, KeepsTheDefaultAppOnlyWhenAvailable) {
  struct Case {
    AppServicesStatus status;
    bool kept;
  };
  for (const Case& c : {Case{AppServicesStatus::Available, true}, Case{AppServicesStatus::Outdated, false},
                        Case{AppServicesStatus::Missing, false}}) {
    // Without this, the error of an earlier status would still be in the log.
    log_.Clear();
    apps.Settings() = {c.status, 500};
    auto* service = Eng().CreateObject("AppServices")->AddComponent<game::AppSdkService>();
    service->SetDelayInMS(100);  // has no effect: the base boot never runs
    engine::Task<> boot = service->Boot();
    EXPECT_TRUE(boot.IsDone());
    // 480 ms is just short of the answer; the next 40 ms lead to 520, just past it.
    Driver().RunForMs(480);
    EXPECT_EQ(service->App(), nullptr);
    Driver().RunForMs(40);
    EXPECT_EQ(service->App() != nullptr, c.kept);
    EXPECT_EQ(log_.Contains(engine::LogLevel::Error, engine::StrCat("Could not resolve all app services dependencies: ",
                                                                     platform::AppServicesStatusName(c.status))),
              !c.kept);
    Driver().RunForMs(1000);
    EXPECT_FALSE(service->IsBooted);
  }
}

TEST_F(AppSdkServiceTest, NoKitIsLogged) {
  platform::PlatformKits::SetApps(nullptr);
  auto* service = Eng().CreateObject("AppServices")->AddComponent<game::AppSdkService>();
  service->Boot().Forget();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no app-services kit is installed"));
}

}  // namespace
