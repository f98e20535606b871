/*
 * Sends presses and a click by name through PointerInput, and counts who receives them: a UI
 * button or a tappable object in the world. The world object is offered as the target at any
 * point, so only the UI can keep a tap from it.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace engine::ui;

namespace {

class Prop : public Component, public PointerTapHandler {
 public:
  void OnPointerTap() override { ++taps; }
  int taps = 0;
};

// Ignores the point and answers with target, which must be set before the first press because a
// null would be returned as a hit.
class EverythingUnderThePointer : public PointerTargetFinder {
 public:
  std::vector<GameObject*> FindTargets(Vec2 /*worldPoint*/) override { return {target}; }
  GameObject* target = nullptr;
};

class UiInputTest : public testsupport::EngineTest {};

// The UI gets first refusal of every press: a press on a widget never reaches the world under it.
TEST_F(UiInputTest, WidgetsTakePressesBeforeTheWorld) {
  PointerInput input(Eng());
  Eng().CreateObject("Main Camera")->AddComponent<Camera>();
  auto* prop = Eng().CreateObject("Prop")->AddComponent<Prop>();
  EverythingUnderThePointer finder;
  finder.target = &prop->Owner();
  input.SetTargetFinder(&finder);

  GameObject* canvas = testsupport::MakeCanvas(Eng());
  UiSystem::Of(Eng()).SetScreenSize({540, 960});  // the input's reference pixels
  Button* button = testsupport::MakeButton(Eng(), canvas, "Shop", 540, 1700, 400, 200);
  int clicks = 0;
  button->OnClick().AddListener(BindCallable<void()>(this, 1, [&] { ++clicks; }));

  // Pointer y runs down the screen and canvas y runs up. The button spans canvas y 1600 to 1800,
  // which is 60 to 160 from the top at half scale, so 100 hits it and 600 misses.
  input.PushDown({270, 100});  // on the button
  input.PushUp({270, 100});
  Driver().RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(prop->taps, 0);

  input.PushDown({270, 600});  // beside it: the world's
  input.PushUp({270, 600});
  Driver().RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(prop->taps, 1);

  std::string error;
  // The click has landed by the time ClickNamed returns, as no frame runs before the count is
  // checked.
  EXPECT_TRUE(input.ClickNamed("Shop", error)) << error;
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(input.ClickNamed("Nothing", error));
  EXPECT_EQ(error, "no object named Nothing");
}

}  // namespace
