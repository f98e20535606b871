#pragma once
// The desktop's answers: the version the game was built as, the machine's model from the
// firmware's product name (/sys/class/dmi/id/product_name, "Unknown" where it cannot be read or
// is blank), and the system's PRETTY_NAME from /etc/os-release, else /usr/lib/os-release, else
// "Linux" (the default that file's format gives). The files are read afresh at each question, at
// most a few kilobytes of each; what is shown is cut to printable text of a label's length.

#include <string>

#include "platform/device/DeviceInfo.h"

namespace platform {

struct DeviceInfoPaths {
  std::string productName = "/sys/class/dmi/id/product_name";
  std::string osRelease = "/etc/os-release";
  std::string osReleaseFallback = "/usr/lib/os-release";
};

class DesktopDeviceInfo : public DeviceInfo {
 public:
  static constexpr std::size_t kMaxLength = 96;  // bytes shown of each answer

  explicit DesktopDeviceInfo(DeviceInfoPaths paths = {}, std::string version = BuildVersion());

  std::string ApplicationVersion() const override { return version_; }
  std::string DeviceModel() const override;
  std::string OperatingSystem() const override;

  // The version this build of the game carries.
  static std::string BuildVersion();

 private:
  DeviceInfoPaths paths_;
  std::string version_;
};

// The value of PRETTY_NAME in os-release text (quotes and backslash escapes as that format has
// them); empty when there is none.
std::string PrettyNameFromOsRelease(const std::string& text);

}  // namespace platform
