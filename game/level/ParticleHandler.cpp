/*
 * Plays effects by index on pooled or newly made copies and ends each play with a timer. Start
 * fills the pools; playParticle then picks a copy, places it at the target, starts it through
 * BeginPlay and passes it to the Handle routine, which waits in real time. The play number from
 * BeginPlay ties a timer to its own play, so it has to be taken before the timer starts. When the
 * time is up a pooled copy is stopped and kept for a later play, while a copy made for one play is
 * destroyed with its object.
 */
#include "game/level/ParticleHandler.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

// Seconds to whole milliseconds of real time; nonsense lengths end at once.
std::int64_t ToMilliseconds(float seconds) {
  // NaN and infinity are caught before the rounding, which has no meaningful integer for them.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  // 0.25 s gives 250; a length under half a millisecond rounds to 0.
  return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
}

}  // namespace

void ParticleHandler::Start() { InitializePool(); }

void ParticleHandler::InitializePool() {
  if (poolSize.size() < particle.size()) {
    engine::Log::Error(engine::StrCat("ParticleHandler on ", Owner().Path(), ": poolSize has ", poolSize.size(),
                                      " entries for ", particle.size(), " effects; the missing pools are empty"));
  }
  // One entry per effect, even an empty one, keeps the pool index equal to the effect id. With 3
  // effects and poolSize {2, 1}, effects 0 and 1 get 2 and 1 copies and effect 2 gets none, so its
  // world plays all use one-shot copies.
  particlePool.assign(particle.size(), {});
  for (std::size_t id = 0; id < particle.size(); ++id) {
    const int count = id < poolSize.size() ? poolSize[id] : 0;
    for (int k = 0; k < count; ++k) {
      engine::GameObject* object = GetEngine().CreateObject(engine::StrCat("Particle ", id, " (pool ", k, ")"));
      object->GetTransform().SetLocalPosition(kParkingPosition);
      auto* effect = object->AddComponent<engine::ParticleSystem>();
      effect->SetTemplate(particle[id]);
      particlePool[id].emplace_back(effect);
    }
  }
}

engine::Handle<engine::ParticleSystem> ParticleHandler::GetAvailableParticle(int id) {
  // Before Start has run there are no pools, so even an id that is valid for `particle` ends here
  // and playParticle makes a one-shot copy.
  if (id < 0 || static_cast<std::size_t>(id) >= particlePool.size()) return {};
  for (const engine::Handle<engine::ParticleSystem>& copy : particlePool[static_cast<std::size_t>(id)]) {
    if (!copy) return {};
    if (!copy->IsPlaying()) return copy;
  }
  return {};
}

// Rotation is left alone: a pooled copy keeps the one it has, while a one-shot copy takes the
// target's.
void ParticleHandler::SetParticle(engine::ParticleSystem& effect, engine::Transform& transform) {
  engine::Transform& own = effect.GetTransform();
  own.SetPosition(transform.Position());
  own.SetLocalScale(transform.LocalScale());
}

// The id is not checked here; playParticle has done that before it calls.
engine::ParticleSystem* ParticleHandler::MakeCopy(int id, const char* suffix) {
  engine::GameObject* object = GetEngine().CreateObject(engine::StrCat("Particle ", id, suffix));
  auto* effect = object->AddComponent<engine::ParticleSystem>();
  effect->SetTemplate(particle[static_cast<std::size_t>(id)]);
  return effect;
}

std::uint64_t ParticleHandler::BeginPlay(engine::ParticleSystem& effect) {
  const std::uint64_t play = ++lastPlay_;
  currentPlay_[&effect] = play;
  effect.Play();
  return play;
}

void ParticleHandler::playParticle(engine::Transform& transform, int id, std::optional<float> duration,
                                   bool isWorldParticle) {
  if (id < 0 || static_cast<std::size_t>(id) >= particle.size()) {
    engine::Log::Error(engine::StrCat("ParticleHandler: effect id ", id, " asked by ", transform.Owner().Path(),
                                      " is outside the ", particle.size(), " effects; nothing plays"));
    return;
  }
  // A given duration of 0 counts as given and makes the wait 0; only an empty one falls back to
  // the template's length.
  const float seconds = duration ? *duration : particle[static_cast<std::size_t>(id)].durationSeconds;
  const std::int64_t waitMs = ToMilliseconds(seconds);

  // The pool is asked even for attached effects; they never use its answer.
  engine::Handle<engine::ParticleSystem> pooled = GetAvailableParticle(id);
  if (pooled && isWorldParticle) {
    SetParticle(*pooled, transform);
    const std::uint64_t play = BeginPlay(*pooled);
    // The false keeps the pooled copy alive when its timer ends.
    Handle(engine::Handle<ParticleHandler>(this), pooled, play, waitMs, false);
    return;
  }

  engine::ParticleSystem* copy = MakeCopy(id, isWorldParticle ? " (one-shot)" : " (attached)");
  engine::Transform& own = copy->GetTransform();
  // World position and rotation are set before the parenting, which keeps the world pose, so an
  // attached copy starts on its target.
  own.SetPosition(transform.Position());
  own.SetRotation(transform.Rotation());
  own.SetLocalScale(transform.LocalScale());
  if (!isWorldParticle) copy->Owner().SetParent(&transform.Owner(), true);
  // The local scale is the target's own, also under the new parent.
  own.SetLocalScale(transform.LocalScale());
  const std::uint64_t play = BeginPlay(*copy);
  Handle(engine::Handle<ParticleHandler>(this), engine::Handle<engine::ParticleSystem>(copy), play, waitMs, true);
}

engine::Task<> ParticleHandler::Handle(engine::Handle<ParticleHandler> self,
                                       engine::Handle<engine::ParticleSystem> effect, std::uint64_t play,
                                       std::int64_t waitMs, bool destroy) {
  // Handler and copy may both be gone after the wait, which is why the routine is static and holds
  // handles that it tests again before use.
  co_await engine::DelayRealtime(waitMs);
  if (!self) co_return;
  if (!effect) {
    engine::Log::Warning("Parent was destroyed");
    co_return;
  }
  engine::ParticleSystem* copy = effect.Get();
  const auto current = self->currentPlay_.find(copy);
  // A pooled copy reused for a newer play belongs to that play's timer now.
  if (current == self->currentPlay_.end() || current->second != play) co_return;
  if (destroy) {
    self->currentPlay_.erase(current);
    self->GetEngine().Destroy(&copy->Owner());
  } else {
    // The copy is not moved back to the parking position; it stays where it last played until
    // SetParticle places it again.
    copy->Stop();
  }
}

void ParticleHandler::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ParticleHandler>("ParticleHandler")
      .Field("particle", &ParticleHandler::particle)
      .Field("poolSize", [](ParticleHandler& handler, engine::FieldReader& reader) {
        // Each pooled copy is an object made at start: the pools together stay within the cap.
        std::vector<int> sizes;
        if (!reader.Read(sizes)) return false;
        long long total = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
          if (sizes[i] < 0) return reader.Fail(engine::StrCat("poolSize[", i, "] must not be negative"));
          total += sizes[i];
          // Testing after each entry lets the message name the entry that crosses the cap, and
          // stops the sum from growing further.
          if (total > engine::ParticleTemplate::kParticleCap)
            return reader.Fail(engine::StrCat("the pools hold ", total, " copies by poolSize[", i, "], over the cap of ",
                                              engine::ParticleTemplate::kParticleCap));
        }
        // Stored only once the whole list has passed, so a rejected list leaves poolSize as it
        // was.
        handler.poolSize = std::move(sizes);
        return true;
      });
}

}  // namespace game
