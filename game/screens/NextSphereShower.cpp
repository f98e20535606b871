#include "game/screens/NextSphereShower.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void NextSphereShower::SetPoseFromRank(std::optional<int> rank) {
  if (!rank) return;
  // In 64 bits: the largest rank has a successor too, and it is simply out of the list.
  const std::int64_t index = std::int64_t{*rank} + 1;
  if (index < 0 || index >= static_cast<std::int64_t>(_positions.size())) {
    engine::Log::Error(engine::StrCat("NextSphereShower on ", Owner().Path(), ": rank ", *rank, " has no slot (slot ",
                                      index, ", the list holds ", _positions.size(), "); the marker stays"));
    return;
  }
  engine::ui::RectTransform* slot = _positions[static_cast<std::size_t>(index)].Get();
  engine::ui::RectTransform* marker = _hendler.Get();
  if (slot == nullptr || marker == nullptr) {
    engine::Log::Error(engine::StrCat("NextSphereShower on ", Owner().Path(), ": ",
                                      slot == nullptr ? engine::StrCat("_positions[", index, "]") : std::string("_hendler"),
                                      " is not set; the marker stays"));
    return;
  }
  // Each move is logged with its slot's index, bare, at error level.
  engine::Log::Error(std::to_string(index));
  marker->SetParent(&slot->Owner(), true);
  // To the slot's own anchored position (where the slot sits in its parent), not to the slot's
  // centre; the tween runs on by itself.
  engine::tween::MoveAnchored(marker, slot->AnchoredPosition(), kMoveSeconds);
}

}  // namespace game
