#pragma once
// The version label: "{version}-{model}-{system}" from the device information kit, with every
// space taken out, shown as plain text (a model or system name is never read as markup).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TextLabel.h"

namespace game {

class VersionView : public engine::Component {
 public:
  // Authored.
  engine::Handle<engine::ui::TextLabel> _versionText;

  void Start() override;

  static std::string VersionText(const std::string& version, const std::string& model, const std::string& system);
};

}  // namespace game
