#pragma once
// Plays the level's particle effects, named by their index in `particle`. World effects come from
// pools made once before the first frame (parked at kParkingPosition, at the scene root so they
// outlive every level); an attached effect, or a world effect whose pool is busy, is a one-shot
// copy removed when it has played. Every play lasts the given seconds, or the effect's own length,
// in real time, so effects end on time while the game stands still.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class ParticleHandler : public engine::Component {
 public:
  static constexpr engine::Vec3 kParkingPosition{5000.0f, 5000.0f, 0.0f};

  // Authored: effect i is particle[i]; poolSize[i] pooled copies of it are made at start.
  std::vector<engine::ParticleTemplate> particle;
  std::vector<int> poolSize;
  // Built at start: for each id, its pooled copies in creation order.
  std::vector<std::vector<engine::Handle<engine::ParticleSystem>>> particlePool;

  // Plays effect `id` at `transform`: for `duration` seconds, or the effect's own length when
  // empty; in the world where it starts, or attached to `transform` (then it moves with it and goes
  // with it). An id outside `particle` is logged as an error and plays nothing.
  void playParticle(engine::Transform& transform, int id, std::optional<float> duration, bool isWorldParticle);

  void Start() override;

  // Plays whose timer still runs: every play is forgotten when its timer ends, also one whose copy
  // went first (an attached copy destroyed with its object).
  std::size_t PlaysInProgress() const { return plays_.size(); }

  // Template fields: particle, poolSize.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void InitializePool();
  // The first pooled copy of `id` that is not playing; none when all play, or when a pooled copy
  // no longer exists (the search ends there).
  engine::Handle<engine::ParticleSystem> GetAvailableParticle(int id);
  void SetParticle(engine::ParticleSystem& effect, engine::Transform& transform);
  engine::ParticleSystem* MakeCopy(int id, const char* suffix);
  // Starts a play of the effect and returns its number; a timer only ends the play it was started
  // for, so a stale timer of a reused pooled copy leaves a newer play alone.
  std::uint64_t BeginPlay(engine::ParticleSystem& effect);
  // The timer routine of one play.
  static engine::Task<> Handle(engine::Handle<ParticleHandler> self, engine::Handle<engine::ParticleSystem> effect,
                               std::uint64_t play, std::int64_t waitMs, bool destroy);

  std::uint64_t lastPlay_ = 0;
  // The current play of each copy, by play number; a pooled copy's older play is dropped when it
  // is reused. Handles, not addresses: a copy that dies may leave its address to a new one.
  std::unordered_map<std::uint64_t, engine::Handle<engine::ParticleSystem>> plays_;
};

}  // namespace game
