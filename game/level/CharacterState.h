#pragma once
// A character's condition, always recomputed from its hit points.

namespace game {

enum class CharacterState : int {
  Normal = 0,     // 3 hit points or more
  Damaged = 1,    // above 0 and below 3
  Destroyed = 2,  // 0 or less; the character is hidden
};

const char* CharacterStateName(CharacterState state);

}  // namespace game
