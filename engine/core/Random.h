#pragma once
// Injectable random source: the game draws every random number through it.

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  virtual ~Random() = default;
  // An integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // A float in [minInclusive, maxInclusive].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
};

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;

 private:
  std::mt19937 engine_;
};

// Answers queued values in order, for tests; falls back to the low end of the range when empty.
class ScriptedRandom : public Random {
 public:
  void PushInt(int value) { ints_.push_back(value); }
  void PushFloat(float value) { floats_.push_back(value); }
  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
};

}  // namespace engine
