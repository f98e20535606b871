#pragma once
// Runs every tween of one engine in the late phase of the frame, in scaled game time, in the order
// the tweens were made. A tween starts advancing in the frame after the one that made it, runs
// whether or not its object is active, and ends when its time is up or its target is destroyed.
// Tweens on one property do not stop each other: each writes in turn, so the one updated last
// in a frame, and in the end the one that ends last, decides the value.

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenSystem : public EngineSubsystem {
 public:
  static TweenSystem& Of(Engine& engine);

  Tween Add(std::function<bool(float)> apply, float durationSeconds, Ease ease);
  void Kill(const std::shared_ptr<detail::TweenState>& state);
  std::size_t RunningCount() const { return running_.size(); }

  void OnLateUpdate() override;

 private:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  Engine& engine_;
  std::vector<std::shared_ptr<detail::TweenState>> running_;
  std::vector<std::shared_ptr<detail::TweenState>> killed_;
};

}  // namespace engine::tween
