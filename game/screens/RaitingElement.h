#pragma once
// One leaderboard row: rank, name and record, on the player's own background or the common one.
// Without data until its first SetData; each later call shows the new values.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/RaitingData.h"

namespace game {

class RaitingElement : public engine::Component {
 public:
  engine::Handle<engine::ui::TextLabel> _number;
  engine::Handle<engine::ui::TextLabel> _name;
  engine::Handle<engine::ui::TextLabel> _score;
  // The row's background.
  engine::Handle<engine::ui::Image> _image;
  // Sprites (content paths) of the player's own row and of every other row.
  std::string _spriteThis;
  std::string _spriteDefault;
  // Set by the first SetData; nothing reads it.
  bool IsActive = false;

  void SetData(const RaitingData& data);
};

}  // namespace game
