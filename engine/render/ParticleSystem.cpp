/*
 * Emits, ages and draws short-lived squares or textured quads. Each late update calls Simulate,
 * which first moves and drops the existing particles, then walks the elapsed time through the
 * cycle in slices; EmitUntil turns a slice into a count and Emit creates that many. Cycle time and
 * emission debt carry over between frames until Play or a new cycle resets them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// A looping effect with a tiny duration must not spin through thousands of cycles in one frame.
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  cycleSeconds_ = 0.0f;
  emissionDebt_ = 0.0f;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Random& random = GetEngine().Rng();
  const Transform& transform = GetTransform();
  const bool world = template_.simulationSpace == SimulationSpace::World;
  // World particles leave along the emitter's turned up direction; local ones turn with it when drawn.
  const float baseDegrees = 90.0f + (world ? transform.Rotation() : 0.0f);
  const Vec2 origin = world ? transform.Position().XY() : Vec2{};
  for (int i = 0; i < count; ++i) {
    // Checked again for each particle: once the effect is full the rest of the request is dropped,
    // not queued.
    if (static_cast<int>(particles_.size()) >= std::min(template_.maxParticles, ParticleTemplate::kParticleCap)) return;
    Particle p;
    p.lifetimeSeconds = random.Range(template_.lifetimeMin, template_.lifetimeMax);
    const float speed = random.Range(template_.speedMin, template_.speedMax);
    p.size = random.Range(template_.sizeMin, template_.sizeMax);
    const float half = template_.spreadDegrees * 0.5f;
    // With a spread of 60 and no rotation the angle lies between 60 and 120 degrees. The order of
    // the random draws matters too: swapping them gives other particles for the same sequence.
    const float angle = DegToRad(baseDegrees + random.Range(-half, half));
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.color = template_.startColor;
    if (p.lifetimeSeconds > 0.0f) particles_.push_back(p);
  }
}

void ParticleSystem::EmitUntil(float fromSeconds, float toSeconds) {
  // A rate of 10 over slices of 0.016 s adds 0.16 each time; the seventh brings the debt to 1.12,
  // so one particle leaves and 0.12 stays owed.
  emissionDebt_ += std::max(0.0f, template_.emissionRate) * (toSeconds - fromSeconds);
  // No more than the effect can hold is due at once, however high the rate or many the bursts.
  const int cap = std::clamp(template_.maxParticles, 0, ParticleTemplate::kParticleCap);
  // The negated comparison also catches NaN (an infinite rate over an empty slice), which must not
  // reach the integer cast below.
  if (!(emissionDebt_ < static_cast<float>(cap))) emissionDebt_ = std::isnan(emissionDebt_) ? 0.0f : static_cast<float>(cap);
  const int byRate = static_cast<int>(std::floor(emissionDebt_));
  emissionDebt_ -= static_cast<float>(byRate);
  int count = byRate;
  // Slices include their start but not their end, so a burst on the border of two slices fires
  // once, in the later one.
  for (const ParticleBurst& burst : template_.bursts)
    if (burst.timeSeconds >= fromSeconds && burst.timeSeconds < toSeconds) count = std::min(cap, count + std::clamp(burst.count, 0, cap));
  Emit(count);
}

void ParticleSystem::Simulate(float deltaSeconds) {
  if (deltaSeconds < 0.0f) deltaSeconds = 0.0f;
  for (Particle& p : particles_) {
    p.ageSeconds += deltaSeconds;
    p.position += p.velocity * deltaSeconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });
  if (!emitting_) return;

  const float duration = template_.durationSeconds;
  if (duration <= 0.0f) {
    // No length: only what is due at the start, once.
    EmitUntil(0.0f, 1e-6f);
    emitting_ = false;
    return;
  }
  float remaining = deltaSeconds;
  // With a duration of 0.5 a step of 1.2 runs two whole cycles and leaves the third at 0.2. Time
  // left after the last permitted cycle is dropped.
  for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
    const float end = cycleSeconds_ + remaining;
    if (end < duration) {
      EmitUntil(cycleSeconds_, end);
      cycleSeconds_ = end;
      return;
    }
    EmitUntil(cycleSeconds_, duration);
    remaining = end - duration;
    if (!template_.looping) {
      cycleSeconds_ = duration;
      emitting_ = false;
      return;
    }
    cycleSeconds_ = 0.0f;
    emissionDebt_ = 0.0f;
  }
}

void ParticleSystem::LateUpdate() { Simulate(static_cast<float>(GetEngine().GetTime().DeltaTime())); }

void ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty()) return;
  const Transform& transform = GetTransform();
  const bool world = template_.simulationSpace == SimulationSpace::World;
  const float pixelsPerUnit = context.camera != nullptr ? context.camera->PixelsPerUnit() : 1.0f;
  const Texture* texture = nullptr;
  if (!template_.texture.empty()) {
    const float largest = std::max(template_.sizeMin, template_.sizeMax);
    const int px = PixelsWithin(static_cast<double>(largest) * context.OutputPixelsPerUnit(), 1, 1024);
    texture = context.textures.Get(template_.texture, px, px);
    if (texture == nullptr) return;
  }
  for (const Particle& p : particles_) {
    if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
    // Only the position goes through the emitter's transform; the particle's size stays in world
    // units.
    const Vec3 at = world ? Vec3(p.position) : transform.TransformPoint(Vec3(p.position));
    const Vec2 centre = context.ToScreen(at);
    const float half = p.size * pixelsPerUnit * 0.5f;
    context.device.DrawArt(texture, {centre.x - half, centre.y - half}, {2.0f * half, 0.0f}, {0.0f, 2.0f * half},
                           ToSdlColor(p.color));
  }
}

}  // namespace engine
