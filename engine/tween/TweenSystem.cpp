#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace engine::tween {

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* existing = engine.FindSubsystem<TweenSystem>()) return *existing;
  return engine.AdoptSubsystem(std::unique_ptr<TweenSystem>(new TweenSystem(engine)));
}

Tween TweenSystem::Add(std::function<bool(float)> apply, float durationSeconds, Ease ease) {
  auto state = std::make_shared<detail::TweenState>();
  state->apply = std::move(apply);
  state->durationMicros = durationSeconds > 0.0f ? std::llround(static_cast<double>(durationSeconds) * 1e6) : 0;
  state->ease = ease;
  state->startFrame = engine_.GetTime().FrameCount();
  running_.push_back(state);
  return Tween(state);
}

void TweenSystem::Kill(const std::shared_ptr<detail::TweenState>& state) {
  if (state == nullptr || state->finished) return;
  state->finished = true;
  killed_.push_back(state);
}

void Tween::Kill() {
  if (state_ == nullptr || state_->finished) return;
  if (Engine* e = Engine::TryCurrent()) TweenSystem::Of(*e).Kill(state_);
  else state_->finished = true;
}

void TweenSystem::OnLateUpdate() {
  const long long frame = engine_.GetTime().FrameCount();
  const long long dtMicros = engine_.GetTime().DeltaMicros();
  std::vector<std::shared_ptr<detail::TweenState>> ended;
  ended.swap(killed_);
  // Tweens started by an apply (a slider's change listener) join the list while it is walked: only
  // the ones that were there at the start run now, and each is held by a copy of its pointer, since
  // a join may move the list's storage.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenState> t = running_[i];
    if (t->finished || t->startFrame >= frame) continue;
    t->elapsedMicros += dtMicros;
    const bool done = t->elapsedMicros >= t->durationMicros;
    const float progress =
        done ? 1.0f : static_cast<float>(static_cast<double>(t->elapsedMicros) / static_cast<double>(t->durationMicros));
    const bool alive = t->apply(Evaluate(t->ease, done ? 1.0f : progress));
    if (!alive || done) {
      t->finished = true;
      t->completed = alive;
      ended.push_back(t);
    }
  }
  std::erase_if(running_, [](const auto& t) { return t->finished; });
  // Routines go on after every tween of the frame has written, in the order their tweens ended.
  for (auto& t : ended) {
    std::vector<std::coroutine_handle<>> waiting;
    waiting.swap(t->waiting);
    for (auto routine : waiting) routine.resume();
  }
}

}  // namespace engine::tween
