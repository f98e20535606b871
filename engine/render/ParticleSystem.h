#pragma once
// A particle effect from a template: it emits for its duration (and again each cycle when looping),
// at a rate per second and in timed bursts; each particle leaves the emitter at a random start
// speed in a random direction within the spread, and lives its random lifetime at its start size
// and colour. It is simulated in the late phase with the engine's scaled frame time, and draws
// every random number from the engine's Random, so a run is reproducible.
//
// World space: particles stay where they were emitted when the emitter moves. Local space: they
// move with it.

#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace engine {

enum class SimulationSpace { Local, World };

struct ParticleBurst {
  float timeSeconds = 0.0f;  // into the cycle
  int count = 0;
};

struct ParticleTemplate {
  // What one effect may hold alive, and what one burst or one pool of copies may be: files give
  // these sizes, and each is refused beyond it.
  static constexpr int kParticleCap = 1000;

  float durationSeconds = 1.0f;  // the effect's length
  bool looping = false;
  float emissionRate = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1.0f, lifetimeMax = 1.0f;  // seconds
  float speedMin = 1.0f, speedMax = 1.0f;        // world units per second
  float sizeMin = 0.1f, sizeMax = 0.1f;          // world units
  Color startColor{};
  float spreadDegrees = 360.0f;  // around the emitter's up direction
  int maxParticles = kParticleCap;  // emission beyond this is dropped; at most kParticleCap
  SimulationSpace simulationSpace = SimulationSpace::Local;
  std::string texture;  // empty: plain squares
};

class ParticleSystem : public Renderer2D {
 public:
  struct Particle {
    Vec2 position;  // world or emitter-local, by the simulation space
    Vec2 velocity;
    float size = 0.0f;
    Color color{};
    float ageSeconds = 0.0f;
    float lifetimeSeconds = 0.0f;
  };

  const ParticleTemplate& Template() const { return template_; }
  // Takes effect for particles emitted from now on; a playing effect keeps its cycle time.
  void SetTemplate(ParticleTemplate particleTemplate) { template_ = std::move(particleTemplate); }
  float Duration() const { return template_.durationSeconds; }

  // Starts emitting from the start of the cycle; does nothing while already emitting.
  void Play();
  // Stops emitting; the particles alive live out their lifetime.
  void Stop();
  // Stops emitting and removes every particle.
  void Clear();
  // True while emitting or while any particle is alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float Time() const { return cycleSeconds_; }

  // Advances the effect by a time step (the late phase calls it with the frame time).
  void Simulate(float deltaSeconds);
  void LateUpdate() override;
  void Draw(RenderContext& context) override;

 private:
  void Emit(int count);
  void EmitUntil(float fromSeconds, float toSeconds);

  ParticleTemplate template_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleSeconds_ = 0.0f;
  float emissionDebt_ = 0.0f;  // fractional particles owed by the rate
};

}  // namespace engine
