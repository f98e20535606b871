#pragma once
// Device information that says what it is told: for tests, and for runs that must not depend on
// the machine they run on.

#include <string>
#include <utility>

#include "platform/device/DeviceInfo.h"

namespace platform {

class FixedDeviceInfo : public DeviceInfo {
 public:
  FixedDeviceInfo(std::string version, std::string model, std::string system)
      : version_(std::move(version)), model_(std::move(model)), system_(std::move(system)) {}

  std::string ApplicationVersion() const override { return version_; }
  std::string DeviceModel() const override { return model_; }
  std::string OperatingSystem() const override { return system_; }

 private:
  std::string version_;
  std::string model_;
  std::string system_;
};

}  // namespace platform
