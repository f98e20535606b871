/*
 * Drives tweens frame by frame and checks their values, their order and how waiting for them ends.
 * A frame advances 0.02 s of game time, so durations translate into frame counts: 0.5 s takes 25
 * frames. A new tween changes nothing until the next update, and tweens on the same property are
 * applied in creation order, so the later one has the last word in a frame. Some tests run one
 * frame more than the exact count, which leaves room for rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenTest : public testsupport::EngineTest {
 protected:
  GameObject* canvas_ = testsupport::MakeCanvas(Eng());
  GameObject* panel_ = testsupport::MakeFullScreen(Eng(), canvas_, "Panel");
  ui::CanvasGroup* group_ = panel_->AddComponent<ui::CanvasGroup>();
  ui::RectTransform* rect_ = panel_->GetComponent<ui::RectTransform>();
};

// Waits for the tween and records whether it reached its end or was stopped early. The log is held
// by reference and must outlive the wait, while the name is taken by value because a caller's
// temporary would be gone after the first suspension.
Task<> AwaitTween(Tween t, std::vector<std::string>& log, std::string name) {
  const bool completed = co_await t;
  log.push_back(name + (completed ? " completed" : " stopped"));
}

TEST_F(TweenTest, FadeRunsInScaledTimeFromTheNextFrame) {
  group_->SetAlpha(0.0f);
  Tween fade = FadeAlpha(group_, 1.0f, 0.5f, Ease::Linear);
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.0f);
  Driver().RunFrame();  // 0.02 s
  // One frame is 0.02 s of 0.5 s, and 0.02 / 0.5 = 0.04 on the linear curve.
  EXPECT_NEAR(group_->Alpha(), 0.04f, 1e-5);
  Eng().GetTime().SetTimeScale(0.0);  // game time stands still: so does the tween
  Driver().RunFrames(10);
  EXPECT_NEAR(group_->Alpha(), 0.04f, 1e-5);
  Eng().GetTime().SetTimeScale(1.0);
  // With the first frame this makes 24 frames or 0.48 s, just short of the end; the single frame
  // after it reaches 0.5 s.
  Driver().RunFrames(23);
  EXPECT_TRUE(fade.IsPlaying());
  Driver().RunFrame();
  EXPECT_FALSE(fade.IsPlaying());
  EXPECT_TRUE(fade.IsComplete());
  EXPECT_FLOAT_EQ(group_->Alpha(), 1.0f);
}

TEST_F(TweenTest, RunsOnInactiveObjects) {
  panel_->SetActive(false);
  MoveAnchored(rect_, {0, 100}, 0.1f);
  Driver().RunFrames(5);
  EXPECT_EQ(rect_->AnchoredPosition(), (Vec2{0, 100}));
}

TEST_F(TweenTest, TweensOnOnePropertyRunInCreationOrderAndTheLastToEndDecides) {
  std::vector<std::string> log;
  group_->SetAlpha(0.0f);
  Tween in = FadeAlpha(group_, 1.0f, 0.5f);
  Driver().RunFrames(5);
  Tween out = FadeAlpha(group_, 0.0f, 0.5f);  // starts beside the fade-in, does not kill it
  AwaitTween(in, log, "in");
  AwaitTween(out, log, "out");
  // The fade-in needs 20 more frames and the fade-out 25, so both end within these 30, in that
  // order.
  Driver().RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"in completed", "out completed"}));
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.0f);

  // Two of equal length made in one frame: the later one is applied last in every frame.
  Tween a = FadeAlpha(group_, 1.0f, 0.2f);
  // Both last 10 frames and end together, so the final 0.3 shows that this one is applied after
  // the other.
  Tween b = FadeAlpha(group_, 0.3f, 0.2f);
  Driver().RunFrames(11);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.3f);
}

TEST_F(TweenTest, AwaitEndsWhenTheTargetGoesAway) {
  std::vector<std::string> log;
  Tween t = MoveAnchored(rect_, {0, 500}, 1.0f);
  AwaitTween(t, log, "move");
  Driver().RunFrames(3);
  // Destroying the panel takes away the rect_ being moved. The tween must then end as stopped, so
  // that the waiting coroutine is resumed and not left hanging.
  Eng().Destroy(panel_);
  Driver().RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"move stopped"}));
  EXPECT_EQ(TweenSystem::Of(Eng()).RunningCount(), 0u);

  log.clear();
  Tween k = FadeAlpha(testsupport::AddImage(canvas_), 0.0f, 1.0f);
  AwaitTween(k, log, "killed");
  k.Kill();
  Driver().RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"killed stopped"}));
}

TEST_F(TweenTest, SizeScaleAndSliderTweensReachTheirEnds) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Bar", 540, 960, 0, 40);
  auto* slider = o->AddComponent<ui::Slider>();
  auto* bar = o->GetComponent<ui::RectTransform>();
  Resize(bar, {600, 40}, 3.0f);
  ScaleUniform(o, 0.87f, 0.3f);
  SliderValue(slider, 1.0f, 0.5f);
  // The longest tween takes 3 s or 150 frames. The shorter ones end long before, so this also
  // shows that their end values stay in place.
  Driver().RunFrames(151);
  EXPECT_EQ(bar->SizeDelta(), (Vec2{600, 40}));
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vec3{0.87f, 0.87f, 0.87f}));
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

// A slider tween whose change listener starts more tweens: the list grows (and moves) while it is
// walked. The update goes on safely, and the new tweens join from the next update.
TEST_F(TweenTest, TweensStartedDuringAnUpdateJoinFromTheNextOne) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Vibro", 540, 960, 200, 40);
  auto* slider = o->AddComponent<ui::Slider>();
  std::vector<Tween> started;
  slider->OnValueChanged().AddListener(BindCallable<void(float)>(this, 1, [&](float) {
    // Keeps it to a single batch of 64, however often the slider reports a change.
    if (!started.empty()) return;
    for (int i = 0; i < 64; ++i) started.push_back(MoveAnchored(rect_, {0, 10.0f * static_cast<float>(i)}, 0.04f));
  }));
  Tween value = SliderValue(slider, 1.0f, 0.02f);
  Driver().RunFrame();
  EXPECT_TRUE(value.IsComplete());
  ASSERT_EQ(started.size(), 64u);
  EXPECT_EQ(rect_->AnchoredPosition(), (Vec2{0, 0}));  // made in this update: not advanced yet
  Driver().RunFrame();
  // One frame is half of 0.04 s, and the default curve gives 0.75 there. The tween made last aims
  // at 10 * 63 = 630 and is applied last, so y is 630 * 0.75 = 472.5.
  EXPECT_EQ(rect_->AnchoredPosition(), (Vec2{0, 630.0f * Evaluate(kDefaultEase, 0.5f)}));
  Driver().RunFrame();
  for (const Tween& t : started) EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(rect_->AnchoredPosition(), (Vec2{0, 630}));
}

TEST(Easing, DefaultAndOutBackCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The quadratic values can be worked out by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
  // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},   {Ease::OutQuad, 1.0f, 1.0f},
      {Ease::OutBack, 0.0f, 0.0f},  {Ease::OutBack, 1.0f, 1.0f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutQuad, 0.25f, 0.125f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
  // OutBack overshoots the end value before settling.
  float peak = 0.0f;
  // The curve is sampled in steps of 0.01, because its highest point is not at the middle, where
  // the table above has about 1.088.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.09f);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
