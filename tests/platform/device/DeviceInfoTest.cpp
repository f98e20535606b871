/*
 * Checks the model, system and version texts that the desktop device info reports. The first two
 * are read from files whose paths are passed in, so the fixture points them into a temporary
 * folder and each case writes only the files it wants to exist. The last test also follows the
 * device through PlatformKits, where it is reachable only while something has registered it.
 */
#include "platform/device/DesktopDeviceInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/DesktopKits.h"
#include "platform/PlatformKits.h"
#include "platform/device/FixedDeviceInfo.h"
#include "tests/support/TempFolder.h"

using platform::DesktopDeviceInfo;
using platform::DeviceInfoPaths;

namespace {

class DeviceInfoTest : public ::testing::Test {
 protected:
  // The fields are filled by position: product name, first os-release, fallback os-release. The
  // file names must match those passed to Write, or a case would silently test a missing file.
  DeviceInfoPaths Paths() const {
    return {(dir_.Path() / "product_name").string(), (dir_.Path() / "etc-os-release").string(),
            (dir_.Path() / "lib-os-release").string()};
  }
  void Write(const char* name, const std::string& text) const { testsupport::WriteFile(dir_.Path() / name, text); }

  testsupport::TempFolder dir_;
};

TEST_F(DeviceInfoTest, ModelIsTheFirmwaresProductNameElseUnknown) {
  struct Case {
    const char* what;
    const char* file;  // null: no file
    const char* model;
  };
  // Runs of blanks and control characters shrink to one space and the ends are trimmed, so a tab,
  // or a bell between two spaces, leaves a single gap. If nothing remains, the answer is the same
  // as for no file.
  const Case cases[] = {
      {"the usual line", "ThinkPad X13 Gen 2\n", "ThinkPad X13 Gen 2"},
      {"blanks and a control character", "  Desk\tMini \x07 700 \n\n", "Desk Mini 700"},
      {"blank", " \n", "Unknown"},
      {"not readable", nullptr, "Unknown"},
  };
  for (const Case& c : cases) {
    // Otherwise the "not readable" case would find the file of the case before it.
    std::filesystem::remove(dir_.Path() / "product_name");
    if (c.file != nullptr) Write("product_name", c.file);
    EXPECT_EQ(DesktopDeviceInfo(Paths(), "1.0").DeviceModel(), c.model) << c.what;
  }
  // A long name is cut for the label, never in the middle of a character.
  Write("product_name", std::string(95, 'x') + "\xC3\xA9\xC3\xA9");
  // The name is 95 + 2 + 2 = 99 bytes. Both two-byte characters are dropped whole, leaving no lone
  // \xC3 at the end.
  EXPECT_EQ(DesktopDeviceInfo(Paths(), "1.0").DeviceModel(), std::string(95, 'x'));
}

TEST_F(DeviceInfoTest, SystemIsThePrettyNameOfOsReleaseElseItsFallbackElseLinux) {
  struct Case {
    const char* what;
    const char* etc;  // null: no file
    const char* lib;
    const char* system;
  };
  // The second file counts only when the first is missing or has no PRETTY_NAME. Within a file the
  // last PRETTY_NAME wins and lines starting with # are skipped. A backslash is removed from \"
  // and \$, and $HOME stays plain text: nothing is expanded.
  const Case cases[] = {
      {"double quotes", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", nullptr,
       "Debian GNU/Linux 12 (bookworm)"},
      {"single quotes, a comment", "# PRETTY_NAME=\"no\"\nPRETTY_NAME='Fedora Linux 39'\n", nullptr, "Fedora Linux 39"},
      {"bare, last one counts", "PRETTY_NAME=Arch\nPRETTY_NAME=Arch Linux\n", nullptr, "Arch Linux"},
      {"escapes", "PRETTY_NAME=\"Say \\\"hi\\\" \\$HOME\"\n", nullptr, "Say \"hi\" $HOME"},
      {"only the fallback", nullptr, "PRETTY_NAME=\"Ubuntu 24.04 LTS\"\n", "Ubuntu 24.04 LTS"},
      {"no name in the first", "NAME=Gentoo\n", "PRETTY_NAME=\"Gentoo Linux\"\n", "Gentoo Linux"},
      {"none", nullptr, nullptr, "Linux"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_.Path() / "etc-os-release");
    std::filesystem::remove(dir_.Path() / "lib-os-release");
    if (c.etc != nullptr) Write("etc-os-release", c.etc);
    if (c.lib != nullptr) Write("lib-os-release", c.lib);
    EXPECT_EQ(DesktopDeviceInfo(Paths(), "1.0").OperatingSystem(), c.system) << c.what;
  }
}

TEST_F(DeviceInfoTest, VersionIsTheBuildsAndTheDesktopKitsOfferTheDevice) {
  EXPECT_EQ(DesktopDeviceInfo(Paths(), "2.3.1").ApplicationVersion(), "2.3.1");
  EXPECT_EQ(DesktopDeviceInfo(Paths(), "").ApplicationVersion(), "Unknown");
  EXPECT_FALSE(DesktopDeviceInfo::BuildVersion().empty());
  EXPECT_NE(DesktopDeviceInfo::BuildVersion(), "Unknown");

  EXPECT_EQ(platform::PlatformKits::Device(), nullptr);
  {
    platform::DesktopKits kits(platform::PlatformSettings{}, (dir_.Path() / "cloud").string());
    EXPECT_EQ(platform::PlatformKits::Device(), &kits.Device());
  }
  EXPECT_EQ(platform::PlatformKits::Device(), nullptr);

  platform::FixedDeviceInfo fixed("1.2", "Pixel 8", "Android 14");
  platform::PlatformKits::SetDevice(&fixed);
  EXPECT_EQ(platform::PlatformKits::Device()->DeviceModel(), "Pixel 8");
  // PlatformKits holds only a pointer, and fixed lives on this stack frame. It must be withdrawn
  // before the test returns, or later tests would reach a destroyed object.
  platform::PlatformKits::SetDevice(nullptr);
}

}  // namespace
