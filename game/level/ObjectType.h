#pragma once
// How an interactable answers a tap.

namespace game {

enum class ObjectType : int {
  Dynamic = 0,  // a tap raises OnClicked
  Static = 1,   // a tap raises OnStart (the start effect)
};

}  // namespace game
