#pragma once
// The sound effects.

#include <string>

namespace game {

enum class SoundType { Bomb = 0, Buy = 1, Collide = 2, Die = 3, Lose = 4, Tap = 5, Win = 6 };

// "Bomb", "Tap"...; the number for a value outside the list.
std::string SoundTypeName(SoundType type);

}  // namespace game
