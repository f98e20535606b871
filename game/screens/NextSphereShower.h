#pragma once
// A marker that moves between slots: given a rank, it goes to the slot after it (rank 0 to the
// second slot), taken under that slot where it stands and then slid over 0.3 s to where the slot
// itself sits in its parent. A new call moves it again from wherever it is.

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

class NextSphereShower : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 0.3f;

  // The slots, from index 0.
  std::vector<engine::Handle<engine::ui::RectTransform>> _positions;
  // The marker.
  engine::Handle<engine::ui::RectTransform> _hendler;

  // No rank does nothing. A rank whose slot (rank + 1, worked out in 64 bits) is not in the list,
  // or a slot or marker that is not set, is logged and changes nothing.
  void SetPoseFromRank(std::optional<int> rank);
};

}  // namespace game
