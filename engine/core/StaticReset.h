#pragma once
// Every process-wide static of the engine and the game registers a reset here, so that each
// test starts from a clean slate with ResetAllStatics().

#include <functional>

namespace engine {

class StaticReset {
 public:
  using Id = unsigned;
  // Registers a reset; the returned id unregisters it (for statics that die before exit).
  static Id Register(std::function<void()> reset);
  static void Unregister(Id id);
  static void ResetAll();
};

inline void ResetAllStatics() { StaticReset::ResetAll(); }

}  // namespace engine
