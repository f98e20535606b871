/*
 * One source draws from a seeded generator, the other replays queued values clamped to the
 * requested range. Both answer the low end for an empty or reversed range, before using up a draw
 * or a queued value.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // uniform_real_distribution is half-open; nextafter makes the top value reachable.
  std::uniform_real_distribution<float> dist(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
  return std::min(dist(engine_), maxInclusive);
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  if (ints_.empty() || maxExclusive <= minInclusive) return minInclusive;
  const int v = ints_.front();
  ints_.pop_front();
  // A queued 9 asked for with Range(0, 5) comes out as 4.
  return std::clamp(v, minInclusive, maxExclusive - 1);
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
  if (floats_.empty() || maxInclusive <= minInclusive) return minInclusive;
  const float v = floats_.front();
  floats_.pop_front();
  return std::clamp(v, minInclusive, maxInclusive);
}

}  // namespace engine
