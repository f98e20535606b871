/*
 * Checks the scene model through a component that records its own hooks: activation, destruction,
 * unloading, transforms, component lookup, fixed steps and the main-thread queue. Hook names go
 * through a global pointer into the fixture's trace, and the tests compare that list with the
 * expected order. Creating objects, adding components and switching them on or off acts at once,
 * while Start, Update and requested destruction wait for a frame, so what a test sees depends on
 * where it runs its frames. The driver's frame is 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/EngineTest.h"

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Vec3;

namespace {

// Points at the running fixture's trace, or is null outside a test, in which case hooks record
// nothing.
std::vector<std::string>* g_trace = nullptr;

class Traced : public Component {
 public:
  explicit Traced(std::string name = "c") : name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Counted on each call, but put in the trace only on request, so tests about other hooks keep
    // a short list.
    ++updates;
    if (traceUpdates) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override {
    if (traceUpdates) Note("LateUpdate");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  int updates = 0;
  int fixedUpdates = 0;
  bool traceUpdates = false;

 private:
  void Note(const char* hook) {
    if (g_trace != nullptr) g_trace->push_back(name_ + "." + hook);
  }
  std::string name_;
};

class SceneTest : public testsupport::EngineTest {
 protected:
  SceneTest() { g_trace = &trace; }
  // The derived destructor runs before the trace member and the base fixture are torn down.
  // Clearing the pointer here keeps a hook that fires during that teardown from writing into a
  // dead vector.
  ~SceneTest() override { g_trace = nullptr; }
  std::vector<std::string> trace;
};

// Awake and OnEnable come from adding the component; Start waits for the first frame and precedes
// Update. Destroy is requested before the second frame, which still runs Update and LateUpdate,
// and only then come OnDisable and OnDestroy.
TEST_F(SceneTest, HooksRunInTheirDocumentedOrder) {
  auto* object = Eng().CreateObject("A");
  auto* c = object->AddComponent<Traced>("a");
  c->traceUpdates = true;
  Driver().RunFrames(1);
  Eng().SetApplicationFocus(false);
  Eng().SetApplicationPause(true);
  Eng().Destroy(object);
  Driver().RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Blur",
                                             "a.Pause", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, StartRunsOnceAndOnlyOnceTheComponentIsActive) {
  auto* panel = Eng().CreateObject("Panel");
  panel->SetActive(false);
  auto* c = panel->AddComponent<Traced>("p");
  Driver().RunFrames(3);
  EXPECT_TRUE(trace.empty()) << "an inactive object's components are not even awoken";
  panel->SetActive(true);
  Driver().RunFrames(1);
  // Switching off and on between frames repeats OnDisable and OnEnable but neither Awake nor
  // Start. Updates come to 3: one before the switch and two after.
  panel->SetActive(false);
  panel->SetActive(true);
  Driver().RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
  EXPECT_EQ(c->updates, 3);
}

// Adding to an active object wakes and enables the component at once, so SetEnabled(false) comes
// after OnEnable and adds an OnDisable. No frame ran while it was enabled, so Start is never
// reached.
TEST_F(SceneTest, DisabledComponentIsAwokenButNotStarted) {
  auto* object = Eng().CreateObject("A");
  auto* c = object->AddComponent<Traced>("a");
  c->SetEnabled(false);
  Driver().RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  EXPECT_EQ(c->updates, 0);
}

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrameRecursivelyAndTwiceIsHarmless) {
  auto* root = Eng().CreateObject("Root");
  auto* child = Eng().CreateObject("Child", root);
  auto* grandchild = Eng().CreateObject("Grandchild", child);
  // Handles are taken because the raw pointers dangle once the frame has ended; after it, the test
  // asks only the handles.
  Handle<GameObject> rootHandle(root), childHandle(child);
  Handle<Traced> leaf(grandchild->AddComponent<Traced>("leaf"));
  Driver().RunFrames(1);
  trace.clear();

  // The root is requested twice and the child once more on its own, although it goes with the
  // root. The leaf's hooks must still run a single time.
  Eng().Destroy(root);
  Eng().Destroy(root);
  Eng().Destroy(child);
  EXPECT_TRUE(rootHandle && childHandle && leaf) << "still there until the frame ends";
  EXPECT_TRUE(root->IsDestroyRequested());
  Driver().RunFrames(1);
  EXPECT_FALSE(rootHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(leaf);
  EXPECT_EQ(leaf.Get(), nullptr);
  EXPECT_EQ(Eng().RootCount(), 0u);
  EXPECT_EQ(trace, (std::vector<std::string>{"leaf.OnDisable", "leaf.OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
  auto* object = Eng().CreateObject("A");
  Handle<Traced> c(object->AddComponent<Traced>("a"));
  Eng().Destroy(c.Get());
  Driver().RunFrames(1);
  EXPECT_FALSE(c);
  EXPECT_EQ(object->GetComponent<Traced>(), nullptr);
  EXPECT_EQ(Eng().RootCount(), 1u);
}

TEST_F(SceneTest, UnloadKeepsObjectsMarkedToSurviveSceneLoads) {
  auto* kept = Eng().CreateObject("Kept");
  Eng().KeepAcrossLoads(kept);
  Handle<GameObject> dropped(Eng().CreateObject("Dropped"));
  // Unloading acts at once: the dropped object's handle is empty without a frame in between.
  Eng().UnloadScene();
  EXPECT_FALSE(dropped);
  ASSERT_EQ(Eng().RootCount(), 1u);
  EXPECT_EQ(Eng().Root(0)->Name(), "Kept");
}

TEST_F(SceneTest, TagsDefaultToUntaggedAndChangeAtRunTime) {
  auto* o = Eng().CreateObject("A");
  EXPECT_EQ(o->Tag(), "Untagged");
  o->SetTag("Line");
  EXPECT_TRUE(o->CompareTag("Line"));
}

// The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by
// (10, 0) to (10, 2). Rotations add up: 90 + 10 = 100.
TEST_F(SceneTest, WorldPoseComposesThroughParents) {
  auto* parent = Eng().CreateObject("Parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalRotation(90);
  parent->GetTransform().SetLocalScale({2, 2, 1});
  auto* child = Eng().CreateObject("Child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  child->GetTransform().SetLocalRotation(10);
  const Vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(child->GetTransform().Rotation(), 100.0f, 1e-5f);
  EXPECT_NEAR(child->GetTransform().LossyScale().x, 2.0f, 1e-6f);
}

// To keep a world scale of 1 under a parent scaled by 0.5, the local scale becomes 1 / 0.5 = 2.
// Making a a child of its own child or of itself would close a loop, so SetParent returns false,
// logs an error and leaves both parents as they were.
TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
  auto* a = Eng().CreateObject("A");
  a->GetTransform().SetLocalPosition({5, 5, 0});
  a->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  auto* b = Eng().CreateObject("B");
  b->GetTransform().SetLocalPosition({1, 2, 0});
  b->GetTransform().SetLocalRotation(30);
  ASSERT_TRUE(b->SetParent(a));
  EXPECT_NEAR(b->GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(b->GetTransform().Position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(b->GetTransform().Rotation(), 30.0f, 1e-5f);
  EXPECT_NEAR(b->GetTransform().LossyScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(b->GetTransform().LocalScale().x, 2.0f, 1e-5f);

  EXPECT_FALSE(a->SetParent(b));
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "its own ancestor"));
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
}

// The search upwards begins with the object itself. The one downwards goes depth first, parent
// before children and siblings in order, so Deep comes before Second even though the root's
// component was added last.
TEST_F(SceneTest, ComponentLookupWalksParentsAndChildrenInOrder) {
  auto* root = Eng().CreateObject("Root");
  auto* first = Eng().CreateObject("First", root);
  auto* deep = Eng().CreateObject("Deep", first);
  auto* second = Eng().CreateObject("Second", root);
  auto* inDeep = deep->AddComponent<Traced>("deep");
  auto* inSecond = second->AddComponent<Traced>("second");
  auto* onRoot = root->AddComponent<Traced>("root");

  EXPECT_EQ(deep->GetComponentInParent<Traced>(), inDeep);
  EXPECT_EQ(first->GetComponentInParent<Traced>(), onRoot);
  EXPECT_EQ(first->GetComponentInChildren<Traced>(), inDeep);
  EXPECT_EQ(root->GetComponentsInChildren<Traced>(), (std::vector<Traced*>{onRoot, inDeep, inSecond}));

  // Deactivating First also makes Deep inactive in effect, so its component drops out unless the
  // call passes true to include inactive objects.
  first->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Traced>(), (std::vector<Traced*>{onRoot, inSecond}));
  EXPECT_EQ(root->GetComponentsInChildren<Traced>(true), (std::vector<Traced*>{onRoot, inDeep, inSecond}));
  EXPECT_EQ(deep->GetComponentInParent<Traced>(), onRoot) << "the inactive ones on the way are passed over";
  EXPECT_EQ(deep->GetComponentInParent<Traced>(true), inDeep);
  EXPECT_EQ(root->FindChild("First/Deep"), deep);
}

// Fixed steps are 0.02 s. A frame of 0.05 s pays for two and carries 0.01 s, which the next 0.01 s
// completes to one more: 5, 7, 8. At scale 0 no time is owed. Uncapped, 30 s would run 1,500
// steps; the test allows 17.
TEST_F(SceneTest, FixedStepsFollowScaledTimeAndALongFrameIsCapped) {
  auto* c = Eng().CreateObject("A")->AddComponent<Traced>("a");
  Driver().RunFrames(5);
  EXPECT_EQ(c->fixedUpdates, 5);
  Eng().RunFrame(0.05);
  EXPECT_EQ(c->fixedUpdates, 7) << "2.5 steps owed: 2 now, the half carried";
  Eng().RunFrame(0.01);
  EXPECT_EQ(c->fixedUpdates, 8);
  Eng().GetTime().SetTimeScale(0.0);
  Driver().RunFrames(10);
  EXPECT_EQ(c->fixedUpdates, 8);
  Eng().GetTime().SetTimeScale(1.0);
  Eng().RunFrame(30.0);  // a stall of half a minute
  EXPECT_LE(c->fixedUpdates, 8 + 17);
}

// Ten frames of 0.02 s are 0.2 s of real time and, at half speed, 0.1 s of scaled time.
TEST_F(SceneTest, TimeScaleAffectsScaledTimeOnly) {
  Eng().GetTime().SetTimeScale(0.5);
  Driver().RunFrames(10);
  EXPECT_NEAR(Eng().GetTime().TimeSinceStart(), 0.1, 1e-9);
  EXPECT_NEAR(Eng().GetTime().RealtimeSinceStartup(), 0.2, 1e-9);
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Throws : Component {
    void Update() override { throw std::runtime_error("bad update"); }
  };
  Eng().CreateObject("Bad")->AddComponent<Throws>();
  auto* good = Eng().CreateObject("Good")->AddComponent<Traced>("g");
  Driver().RunFrames(2);
  EXPECT_EQ(good->updates, 2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "bad update"));
  // The log has to carry the name of the object too, so that the failing component can be found.
  EXPECT_TRUE(log_.Contains("Bad"));
}

// Work posted while the queue is being run waits for the next frame. If the queue ran until empty,
// the count would be 11 after the first frame instead of 1, and work that posts itself again would
// never let the frame end.
TEST_F(SceneTest, MainThreadQueueRunsPostedWorkInTheNextUpdatePhase) {
  int ran = 0;
  Eng().MainThread().Post([&] {
    ++ran;
    Eng().MainThread().Post([&] { ran += 10; });
  });
  EXPECT_EQ(ran, 0);
  Driver().RunFrames(1);
  EXPECT_EQ(ran, 1);
  Driver().RunFrames(1);
  EXPECT_EQ(ran, 11);
}

}  // namespace
