/*
 * Feeds presses, moves and releases into the pointer input and checks who hears of them. Pushed
 * events wait until a frame runs; then consumers are asked first, and what they leave goes to the
 * objects the target finder reports under the pointer. Recorders, tappables and consumers write to
 * one shared journal, so a single comparison checks both who was called and in what order. The
 * remaining cases cover named clicks and the mapping of SDL mouse events.
 */
#include "engine/input/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Stands in for the physics point query: objects with an axis-aligned world box, frontmost first
// in the order they were added.
class FakeFinder : public PointerTargetFinder {
 public:
  struct Box {
    GameObject* object;
    Vec2 min, max;
  };
  void Add(GameObject* object, Vec2 min, Vec2 max) { boxes_.push_back({object, min, max}); }
  // Box edges count as inside, and the result keeps the order of the Add calls, so a test sets
  // front to back by the order in which it makes its objects.
  std::vector<GameObject*> FindTargets(Vec2 p) override {
    std::vector<GameObject*> out;
    for (const Box& b : boxes_)
      if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y) out.push_back(b.object);
    return out;
  }

 private:
  std::vector<Box> boxes_;
};

// Writes every hook it gets into a shared journal.
class Recorder : public Component, public PointerPressHandler, public PointerDragHandler {
 public:
  // Must be set before the first hook arrives, since Note uses it unchecked; Make does this right
  // after adding the component.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnBeginDrag(const PointerEvent& e) override { Note("begin@" + Where(e)); }
  void OnDrag(const PointerEvent& e) override { Note("drag@" + Where(e)); }
  void OnEndDrag(const PointerEvent& e) override { Note("end@" + Where(e)); }

 private:
  // The cast drops fractions, so the journal holds whole pixels: world (2.5, 0) is 270 + 2.5 * 96
  // = 510 across and 480 down.
  static std::string Where(const PointerEvent& e) {
    return std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
  }
  void Note(const std::string& what) { journal->push_back(Owner().Name() + ":" + what); }
};

class Tappable : public Component, public PointerTapHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnPointerTap() override { journal->push_back(Owner().Name() + ":tap"); }
};

class Consumer : public PointerEventConsumer {
 public:
  Consumer(std::vector<std::string>& journal, std::string name, bool takes)
      : journal_(journal), name_(std::move(name)), takes_(takes) {}
  bool ConsumePointerEvent(PointerPhase phase, const PointerEvent&) override {
    // Indexed by the phase's numeric value, so the names must stay in the order of the
    // enumerators.
    const char* names[] = {"down", "move", "up"};
    journal_.push_back(name_ + ":" + names[static_cast<int>(phase)]);
    return takes_;
  }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  bool takes_;
};

class PointerInputTest : public testsupport::EngineTest {
 protected:
  PointerInputTest() {
    input_.SetTargetFinder(&finder_);
    input_.SetDragThreshold(5.0f);
    Eng().CreateObject("Main Camera")->AddComponent<Camera>();
  }

  // T needs a public journal pointer. The box given to the finder is in world units and fixed:
  // moving the object later would not move the area that can be hit.
  template <typename T>
  T* Make(const std::string& name, Vec2 min, Vec2 max) {
    GameObject* object = Eng().CreateObject(name);
    T* component = object->AddComponent<T>();
    component->journal = &journal_;
    finder_.Add(object, min, max);
    return component;
  }
  // Screen position (reference pixels) of a world point under the default camera.
  static Vec2 Screen(float x, float y) { return {270.0f + x * 96.0f, 480.0f - y * 96.0f}; }

  std::vector<std::string> journal_;
  FakeFinder finder_;
  // Declared last so that it is destroyed first, while the finder it was given still exists.
  PointerInput input_{Eng()};
};

TEST_F(PointerInputTest, DragStaysWithTheObjectItStartedOn) {
  Make<Recorder>("A", {-1, -1}, {1, 1});
  Make<Recorder>("B", {2, -1}, {3, 1});
  input_.PushDown(Screen(0, 0));
  // 0.02 units is 1.92 pixels, and the threshold is 5.
  input_.PushMove(Screen(0.02f, 0));  // under the threshold: no drag yet
  input_.PushMove(Screen(2.5f, 0));   // over B now, still A's drag
  input_.PushUp(Screen(2.5f, 0));
  Driver().RunFrame();
  // The move that crosses the threshold gives both the begin and the first drag, at that move's
  // own position rather than the press position. On release the up comes before the end of the
  // drag. B stays silent although the pointer is let go over it.
  const std::vector<std::string> expected = {"A:down", "A:begin@510,480", "A:drag@510,480", "A:up", "A:end@510,480"};
  EXPECT_EQ(journal_, expected);
}

TEST_F(PointerInputTest, EventsAreRoutedInTheInputPhaseOfTheNextFrame) {
  Make<Recorder>("A", {-1, -1}, {1, 1});
  input_.PushDown(Screen(0, 0));
  // Pushing only queues the event: neither the hooks nor the pressed state change until the frame
  // runs.
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(input_.IsPressed());
  Driver().RunFrame();
  EXPECT_EQ(journal_, std::vector<std::string>{"A:down"});
  EXPECT_TRUE(input_.IsPressed());
  EXPECT_EQ(input_.Position(), Screen(0, 0));
  EXPECT_NEAR(input_.WorldPosition().x, 0.0f, 1e-5f);
}

TEST_F(PointerInputTest, TapGoesToTheFrontmostObjectWithATapHook) {
  struct Case {
    const char* name;
    Vec2 at;
    std::vector<std::string> expected;
  };
  // Front to back: a recorder without a tap hook, then two tappables overlapping.
  Make<Recorder>("Cover", {-1, -1}, {0, 0});
  Make<Tappable>("Front", {-2, -2}, {1, 1});
  Make<Tappable>("Back", {-3, -3}, {2, 2});
  // The points peel the boxes off one by one: (0.5, 0.5) is past Cover's corner at (0, 0), (1.5,
  // 1.5) is past Front's at (1, 1), and (2.5, 2.5) is past Back's at (2, 2).
  const std::vector<Case> cases = {
      {"under all three", Screen(-0.5f, -0.5f), {"Cover:down", "Front:tap"}},
      {"front and back", Screen(0.5f, 0.5f), {"Front:tap"}},
      {"back only", Screen(1.5f, 1.5f), {"Back:tap"}},
      {"nothing", Screen(2.5f, 2.5f), {}},
  };
  for (const Case& c : cases) {
    journal_.clear();
    input_.PushDown(c.at);
    input_.PushUp(c.at);
    Driver().RunFrame();
    // The recorder's up follows its down.
    std::vector<std::string> expected = c.expected;
    // With Cover under the pointer the full journal is Cover:down, Front:tap, Cover:up. Cover has
    // no tap hook, so the tap passes through it to Front, and it arrives before the release.
    if (!expected.empty() && expected[0] == "Cover:down") expected.push_back("Cover:up");
    EXPECT_EQ(journal_, expected) << c.name;
  }
}

TEST_F(PointerInputTest, DisabledHandlersAreSkipped) {
  Tappable* front = Make<Tappable>("Front", {-1, -1}, {1, 1});
  Make<Tappable>("Back", {-1, -1}, {1, 1});
  front->SetEnabled(false);
  // No release is pushed, so this also shows that a tap is given on the press.
  input_.PushDown(Screen(0, 0));
  Driver().RunFrame();
  EXPECT_EQ(journal_, std::vector<std::string>{"Back:tap"});
}

TEST_F(PointerInputTest, DragTargetDestroyedMidDragGetsNothingMore) {
  Recorder* a = Make<Recorder>("A", {-1, -1}, {1, 1});
  input_.PushDown(Screen(0, 0));
  input_.PushMove(Screen(0.5f, 0));
  Driver().RunFrame();
  Eng().Destroy(&a->Owner());
  Driver().RunFrame();
  // Drops the entries from the press, the drag and the frame of the destruction, so that only the
  // later move and release are judged.
  journal_.clear();
  input_.PushMove(Screen(0.7f, 0));
  input_.PushUp(Screen(0.7f, 0));
  Driver().RunFrame();
  EXPECT_TRUE(journal_.empty());
  // The release still ends the press, though there is no object left to tell.
  EXPECT_FALSE(input_.IsPressed());
}

TEST_F(PointerInputTest, ConsumersGetFirstRefusalAndKeepThePressTheyTake) {
  Make<Recorder>("World", {-3, -5}, {3, 5});
  Consumer low(journal_, "low", true), high(journal_, "high", false);
  // The higher number is asked first: high, added second with 10, comes before low with 1.
  input_.AddConsumer(&low, 1);
  input_.AddConsumer(&high, 10);
  input_.PushDown(Screen(0, 0));
  input_.PushMove(Screen(1, 0));
  input_.PushUp(Screen(1, 0));
  Driver().RunFrame();
  // high refuses the press and hears nothing more of it. low takes it, so the move and the release
  // go straight to low, and World, which covers the whole area, gets nothing.
  EXPECT_EQ(journal_, (std::vector<std::string>{"high:down", "low:down", "low:move", "low:up"}));

  journal_.clear();
  input_.RemoveConsumer(&low);
  input_.PushDown(Screen(0, 0));
  input_.PushUp(Screen(0, 0));
  Driver().RunFrame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"high:down", "World:down", "World:up"}));
  // Both consumers are locals while the input belongs to the fixture, so each is removed before it
  // goes out of scope.
  input_.RemoveConsumer(&high);
}

TEST_F(PointerInputTest, OnlyTheFirstFingerCountsWithMultiTouchOff) {
  Make<Recorder>("A", {-3, -5}, {3, 5});
  for (bool multiTouch : {false, true}) {
    journal_.clear();
    input_.SetMultiTouchEnabled(multiTouch);
    input_.PushDown(Screen(0, 0), 0);
    input_.PushDown(Screen(1, 1), 1);
    // The second finger goes from (366, 384) to (366, 288), 96 pixels and well over the threshold,
    // while the first one never moves.
    input_.PushMove(Screen(1, 2), 1);
    input_.PushUp(Screen(1, 2), 1);
    input_.PushUp(Screen(0, 0), 0);
    Driver().RunFrame();
    if (!multiTouch) {
      EXPECT_EQ(journal_, (std::vector<std::string>{"A:down", "A:up"}));
    } else {
      // Each finger has its own press and drag: the second one's begin, drag, up and end all come
      // before the first one's plain up.
      EXPECT_EQ(journal_, (std::vector<std::string>{"A:down", "A:down", "A:begin@366,288", "A:drag@366,288", "A:up",
                                                    "A:end@366,288", "A:up"}));
    }
  }
}

TEST_F(PointerInputTest, WithoutAFinderOnlyConsumersAndPositionWork) {
  input_.SetTargetFinder(nullptr);
  input_.PushDown({100, 200});
  input_.PushMove({110, 220});
  Driver().RunFrame();
  EXPECT_EQ(input_.Position(), (Vec2{110, 220}));
  EXPECT_TRUE(journal_.empty());
}

TEST_F(PointerInputTest, NamedClicksGoToTheRegisteredHandler) {
  std::string error;
  // With no handler registered a named click fails, and still gives a reason.
  EXPECT_FALSE(input_.ClickNamed("Play", error));
  EXPECT_FALSE(error.empty());
  std::vector<std::string> clicked;
  input_.SetNamedClickHandler([&clicked](std::string_view name, std::string& why) {
    if (name != "Play") {
      why = "no button";
      return false;
    }
    clicked.emplace_back(name);
    return true;
  });
  EXPECT_TRUE(input_.ClickNamed("Play", error));
  EXPECT_FALSE(input_.ClickNamed("Nope", error));
  EXPECT_EQ(error, "no button");
  EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
}

TEST_F(PointerInputTest, SdlMouseEventsAreMappedAndTouchSynthesisedMiceDropped) {
  RenderDeviceOptions options;
  options.outputWidth = 1080;
  options.outputHeight = 1920;
  auto device = RenderDevice::Create(options);
  ASSERT_NE(device, nullptr);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // SDL can also report a touch as a mouse event with this id; taking both would count one finger
  // twice.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.x = 540;
  e.button.y = 960;
  EXPECT_FALSE(input_.HandleSdlEvent(e, *device));
  e.button.which = 0;
  EXPECT_TRUE(input_.HandleSdlEvent(e, *device));
  Driver().RunFrame();
  EXPECT_EQ(input_.Position(), (Vec2{270, 480}));  // output pixels at scale 2
  EXPECT_TRUE(input_.IsPressed());
}

}  // namespace
