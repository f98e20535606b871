#pragma once
// Which way a rotor turns the line it seizes.

#include <cstdint>

namespace game {

enum class RotateDirection : std::int32_t {
  Clockwise = 0,        // a negative motor speed
  CounerClockwise = 1,  // a positive one
};

}  // namespace game
