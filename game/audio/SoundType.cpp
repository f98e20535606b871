/*
 * Names a sound type by using its value as an index, so kNames must keep the enum's order; a value
 * of 7 gives "7".
 */
#include "game/audio/SoundType.h"

#include <array>

namespace game {

std::string SoundTypeName(SoundType type) {
  static constexpr std::array<const char*, 7> kNames = {"Bomb", "Buy", "Collide", "Die", "Lose", "Tap", "Win"};
  const auto index = static_cast<int>(type);
  if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(index)];
  return std::to_string(index);
}

}  // namespace game
