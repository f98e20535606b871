/*
 * Checks the text a version view puts in its label: version, model and system joined by hyphens,
 * with the spaces taken out. Each case points the static kit slot at a device on the stack, builds
 * a fresh label, runs one frame and reads the label back. The kit must therefore be set before
 * Show() and cleared before the device goes out of scope. A second test runs with no kit and
 * expects an empty label and a logged error.
 */
#include "game/screens/VersionView.h"

#include <gtest/gtest.h>

#include "platform/PlatformKits.h"
#include "platform/device/FixedDeviceInfo.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace game;

namespace {

class VersionViewTest : public testsupport::EngineTest {
 protected:
  // The kit slot is static and outlives the fixture, so it is emptied here for the next test.
  ~VersionViewTest() override { platform::PlatformKits::SetDevice(nullptr); }

  // A label with a version view, as the scene makes it; it writes in its first frame.
  ui::TextLabel* Show() {
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    GameObject* o = testsupport::MakeRect(Eng(), canvas, "Version", 540, 100, 900, 60);
    auto* label = o->AddComponent<ui::TextLabel>();
    // A text that is no expected result proves that the view wrote the label; otherwise the empty
    // label of the no-kit test could come from a view that never ran.
    label->SetText("before");
    o->AddComponent<VersionView>()->_versionText = label;
    Driver().RunFrame();
    return label;
  }
};

TEST_F(VersionViewTest, TheLabelJoinsVersionModelAndSystemWithoutASpace) {
  struct Case {
    const char* version;
    const char* model;
    const char* system;
    const char* shown;
  };
  const Case cases[] = {
      {"1.0.0", "Unknown", "Linux", "1.0.0-Unknown-Linux"},
      {"1.2.0", "Standard PC (Q35 + ICH9, 2009)", "Debian GNU/Linux 12 (bookworm)",
       "1.2.0-StandardPC(Q35+ICH9,2009)-DebianGNU/Linux12(bookworm)"},
      {" 2.0 beta ", "  ", "Ubuntu  24.04 LTS", "2.0beta--Ubuntu24.04LTS"},
      // Outside text is shown as it stands, never read as markup.
      {"1.0", "<sprite name=\"Lap\">", "{0} {1}", "1.0-<spritename=\"Lap\">-{0}{1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(VersionView::VersionText(c.version, c.model, c.system), c.shown);
    platform::FixedDeviceInfo device(c.version, c.model, c.system);
    platform::PlatformKits::SetDevice(&device);
    ui::TextLabel* label = Show();
    EXPECT_EQ(label->Text(), c.shown);
    EXPECT_FALSE(label->RichText());
    platform::PlatformKits::SetDevice(nullptr);
  }
}

TEST_F(VersionViewTest, WithoutADeviceKitTheLabelIsEmptyAndTheGameGoesOn) {
  ui::TextLabel* label = Show();
  EXPECT_EQ(label->Text(), "");
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "no device information kit is installed")) << log_.Dump();
}

}  // namespace
