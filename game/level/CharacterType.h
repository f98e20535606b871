#pragma once
// The kinds of character; the kind also picks the character's look and, for Marmon and Simba, its
// kit skins. Stored as integers in data: never renumber.

namespace game {

enum class CharacterType : int {
  Bully = 0,
  Mursday = 1,
  Melon = 2,
  Bench = 3,
  Marmon = 4,
  Tigra = 5,
  Simba = 6,
};

const char* CharacterTypeName(CharacterType type);

}  // namespace game
