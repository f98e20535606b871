#pragma once
// One entry of the other-apps list: its button and the store address it opens.

#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace game {

struct OurBtnData {
  engine::Handle<engine::ui::Button> Btn;
  // The address the entry's button opens.
  std::string AndroidUrl;
  // Nothing reads it.
  std::string IosUrl;
};

}  // namespace game
