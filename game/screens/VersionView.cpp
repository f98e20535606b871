/*
 * Fills the version label once, at start, from the device information kit.
 */
#include "game/screens/VersionView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "platform/PlatformKits.h"
#include "platform/device/DeviceInfo.h"

namespace game {

std::string VersionView::VersionText(const std::string& version, const std::string& model, const std::string& system) {
  const std::string parts[] = {version, model, system};
  std::string text = engine::FormatText("{0}-{1}-{2}", parts);
  // Runs on the joined text, so one pass covers all three parts: "1.2", "Model X" and "OS 14" give
  // "1.2-ModelX-OS14". Hyphens inside a part stay.
  std::erase(text, ' ');
  return text;
}

void VersionView::Start() {
  engine::ui::TextLabel* label = _versionText.Get();
  if (label == nullptr) {
    engine::Log::Error("VersionView on " + Owner().Path() + ": _versionText is not set");
    return;
  }
  label->SetRichText(false);
  const platform::DeviceInfo* device = platform::PlatformKits::Device();
  if (device == nullptr) {
    engine::Log::Error("VersionView: no device information kit is installed; the version label stays empty");
    // Replaces any text the label was authored with, so that no placeholder passes for a real
    // version.
    label->SetText("");
    return;
  }
  label->SetText(VersionText(device->ApplicationVersion(), device->DeviceModel(), device->OperatingSystem()));
}

}  // namespace game
