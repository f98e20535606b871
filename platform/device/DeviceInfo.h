#pragma once
// What the game may show about where it runs (the settings' version label): the application's
// version, the device's model and the operating system's name. Each answer is short printable
// text, never empty.

#include <string>

namespace platform {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  virtual std::string ApplicationVersion() const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string OperatingSystem() const = 0;
};

}  // namespace platform
