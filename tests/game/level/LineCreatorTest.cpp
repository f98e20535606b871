/*
 * Drives a LineCreator with pointer events, one frame at a time, and checks which points it takes,
 * what ends a stroke and what becomes of the finished line. A press on the plane followed by moves
 * fills `_dots`, and the renderer shows them from the third point on. A lift, or a blocking object
 * in the way, then either drops a stroke of fewer than three points or hands the points to the
 * edge collider, makes the body dynamic and fires OnLineCtreated. After that `_isDrowEnded` keeps
 * further drags out, so tests that loop over cases on the one creator must clear it between
 * strokes.
 */
#include "game/level/LineCreator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level/LevelTestSupport.h"

using engine::Vec2;
using game::LineCreator;
using game::TagsGlobal;

namespace {

// The plane covers x from -2 to 2 and y from -4 to 4; samples have to stay inside that area to be
// taken.
class LineCreatorTest : public testsupport::LevelTest {
 protected:
  // The order matters. The decoy with the lower-case tag comes before the real line and a second
  // properly tagged line comes after it, so a lookup that ignored case or took the last match
  // would pick the wrong object. The objects must exist before the creator looks for its line.
  LineCreatorTest() {
    level_ = Eng().CreateObject("Level");
    // The drawing area is the surface itself: a sensor tagged "Plane" that takes the drags.
    plane_ = MakeTaggedBox("Plane", TagsGlobal::TagPlane, {0.0f, 0.0f}, {4.0f, 8.0f}, true, level_);
    creator_ = plane_->AddComponent<LineCreator>();
    creator_->_weightCap = 25.0f;
    Eng().CreateObject("Decoy", level_)->SetTag("line");
    line_ = Eng().CreateObject("Line", level_);
    line_->SetTag(TagsGlobal::TagLine);
    auto* renderer = line_->AddComponent<engine::LineRenderer>();
    renderer->SetUseWorldSpace(false);
    line_->AddComponent<engine::Rigidbody2D>()->SetType(engine::BodyType::Static);
    line_->AddComponent<engine::EdgeCollider2D>()->SetPoints({});
    Eng().CreateObject("Second line", level_)->SetTag(TagsGlobal::TagLine);
    cursor_ = Eng().CreateObject("Cursor");
    cursor_->SetActive(false);
    controller_ = Eng().CreateObject("Controller");

    // Called by hand, before Configure, so that the line is already found when Configure moves it
    // under the controller.
    creator_->SetDepencies();
    creator_->Configure(camera_, cursor_, controller_);
    creator_->OnLineCtreated.Add(engine::BindCallable<void()>(this, 2, [this] { ++created_; }));
    Driver().RunFrame();
  }

  engine::LineRenderer* Renderer() const { return line_->GetComponent<engine::LineRenderer>(); }
  engine::Rigidbody2D* LineBody() const { return line_->GetComponent<engine::Rigidbody2D>(); }
  engine::EdgeCollider2D* Edge() const { return line_->GetComponent<engine::EdgeCollider2D>(); }

  // Presses a little below the first sample, then moves through the samples one frame each; the
  // drag begins at the first sample.
  void Press(const std::vector<Vec2>& samples) {
    // At 96 reference pixels per unit, 0.3 units are 28.8 pixels of travel, enough for the move to
    // the first sample to start the drag. The press point itself must also lie on the plane.
    input_.PushDown(Screen(samples.front() - Vec2{0.0f, 0.3f}));
    Driver().RunFrame();
    MoveThrough(samples);
  }
  void MoveThrough(const std::vector<Vec2>& samples) {
    for (const Vec2& p : samples) {
      input_.PushMove(Screen(p));
      Driver().RunFrame();
    }
  }
  void Lift() {
    // Releasing at the pointer's current position adds no movement, so the lift cannot bring in
    // another sample.
    input_.PushUp(input_.Position());
    Driver().RunFrame();
  }
  // Picks the samples at `indices` and sends them to the screen and back, as the pointer does. The
  // expected points then carry the same rounding as the creator's own, which is what lets the
  // tests compare them with exact equality.
  std::vector<Vec2> MappedAll(const std::vector<Vec2>& samples, const std::vector<int>& indices) const {
    std::vector<Vec2> out;
    for (int i : indices) out.push_back(Mapped(samples[static_cast<std::size_t>(i)]));
    return out;
  }
  // Row(1.0f, -1.2f, 0.4f, 5) gives x = -1.2, -0.8, -0.4, 0 and 0.4 at y = 1.
  static std::vector<Vec2> Row(float y, float fromX, float step, int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) out.push_back({fromX + step * static_cast<float>(i), y});
    return out;
  }

  engine::GameObject* level_ = nullptr;
  engine::GameObject* plane_ = nullptr;
  engine::GameObject* line_ = nullptr;
  engine::GameObject* cursor_ = nullptr;
  engine::GameObject* controller_ = nullptr;
  LineCreator* creator_ = nullptr;
  int created_ = 0;
};

TEST_F(LineCreatorTest, FindsTheFirstLineObjectAndMovesItUnderTheController) {
  EXPECT_EQ(creator_->_lineObj.Get(), line_);
  EXPECT_EQ(creator_->_lineRenderer.Get(), Renderer());
  EXPECT_EQ(creator_->_lineRb.Get(), LineBody());
  EXPECT_EQ(creator_->_edgeCollider.Get(), Edge());
  EXPECT_EQ(line_->Parent(), controller_);
  // An edge line without points is simply not built yet.
  EXPECT_FALSE(log_.Contains("not built"));
}

// The parent's scale of 1/192 has to be cancelled by a local scale of 192, and its offset of (1,
// 2) must not shift the line. The renderer works in local space, so drawn points match the
// finger's world positions only while the line keeps its place and a world scale of one.
TEST_F(LineCreatorTest, ConfigureKeepsTheLineAtWorldScaleOneUnderAScaledParent) {
  engine::GameObject* scaled = Eng().CreateObject("Scaled controller");
  scaled->GetTransform().SetLocalScale({1.0f / 192.0f, 1.0f / 192.0f, 1.0f / 192.0f});
  scaled->GetTransform().SetPosition(Vec2{1.0f, 2.0f});
  const engine::Vec3 before = line_->GetTransform().Position();
  creator_->Configure(camera_, cursor_, scaled);
  EXPECT_EQ(line_->Parent(), scaled);
  const engine::Vec3 after = line_->GetTransform().Position();
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);
  EXPECT_NEAR(line_->GetTransform().LocalScale().x, 192.0f, 1e-3f);
  EXPECT_NEAR(line_->GetTransform().LossyScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(line_->GetTransform().LossyScale().y, 1.0f, 1e-5f);
}

// `accepted` holds indices into `samples`, not points, so that the expected points can be mapped
// through the camera first.
struct SamplingCase {
  const char* name;
  float dotRange;  // < 0: exactly the distance between samples 0 and 1 as the pointer maps them
  std::vector<Vec2> samples;
  std::vector<int> accepted;
};

// In the first case 1.0 is taken, 1.05 and 1.08 are too near, 1.15 is 0.15 away and taken, 1.2 is
// only 0.05 from that, and 1.3 is again 0.15 away: indices 0, 3 and 5. In the last case (0.3, 0.3)
// is about 0.42 from the origin, inside the range of 0.5, so only the second sample counts.
TEST_F(LineCreatorTest, SamplesOnlyPointsStrictlyFartherThanTheRange) {
  const std::vector<SamplingCase> cases = {
      {"0.05 apart: skipped until more than 0.1 from the last accepted",
       0.1f,
       {{1.0f, 1.0f}, {1.05f, 1.0f}, {1.08f, 1.0f}, {1.15f, 1.0f}, {1.2f, 1.0f}, {1.3f, 1.0f}},
       {0, 3, 5}},
      {"exactly the range away: skipped", -1.0f, {{1.0f, 1.0f}, {1.1f, 1.0f}, {1.2f, 1.0f}}, {0, 2}},
      {"the first sample is measured from the origin", 0.5f, {{0.3f, 0.3f}, {0.3f, 1.0f}}, {1}},
  };
  for (const SamplingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The last accepted point outlives a stroke, so without this reset a case would be measured
    // from where the previous one stopped; the third case needs it at the origin.
    creator_->_lastDot = {};
    // Taking the range from the mapped points makes it equal to the measured distance to the last
    // bit. A literal 0.1 could differ by rounding and would not show whether the comparison is
    // strict.
    creator_->_dotRange =
        c.dotRange >= 0.0f ? c.dotRange : engine::Distance(Mapped(c.samples[0]), Mapped(c.samples[1]));
    Press(c.samples);
    EXPECT_TRUE(creator_->_isDragging);
    EXPECT_EQ(creator_->_dots, MappedAll(c.samples, c.accepted));
    // Drop the stroke (fewer than 3 points) or end it; either way start the next case afresh.
    Lift();
    // The cases that accept three points finish a line, which would make the creator ignore the
    // next press.
    creator_->_isDrowEnded = false;
  }
}

// Dropping a stroke discards its points but not the position the next distance is measured from,
// so the second stroke ends up with its own three points only.
TEST_F(LineCreatorTest, AStrokeOfTwoPointsIsDroppedAndTheNextIsMeasuredFromItsLastPoint) {
  const std::vector<Vec2> first = {{1.0f, 1.0f}, {1.5f, 1.0f}};
  Press(first);
  EXPECT_TRUE(cursor_->ActiveSelf());
  EXPECT_EQ(creator_->_dots.size(), 2u);
  EXPECT_EQ(Renderer()->PositionCount(), 0);
  Lift();
  EXPECT_EQ(created_, 0);
  EXPECT_FALSE(creator_->_isDragging);
  EXPECT_FALSE(creator_->_isDrowEnded);
  EXPECT_FALSE(cursor_->ActiveSelf());
  EXPECT_EQ(LineBody()->Type(), engine::BodyType::Static);

  // 0.05 from the dropped stroke's last point: skipped; then 0.2 from it: taken.
  const std::vector<Vec2> second = {{1.55f, 1.0f}, {1.7f, 1.0f}, {1.7f, 1.5f}, {1.7f, 2.0f}};
  Press(second);
  EXPECT_EQ(creator_->_dots, MappedAll(second, {1, 2, 3}));
  Lift();
  EXPECT_EQ(created_, 1);
}

// The count jumps from 0 to 3 because the third point brings the first two with it; from then on
// each accepted point adds one.
TEST_F(LineCreatorTest, TheRendererShowsNothingBeforeTheThirdPoint) {
  const std::vector<Vec2> samples = {{-1.0f, 1.0f}, {-0.5f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}};
  Press({samples[0]});
  EXPECT_EQ(Renderer()->PositionCount(), 0);
  MoveThrough({samples[1]});
  EXPECT_EQ(Renderer()->PositionCount(), 0);
  MoveThrough({samples[2]});
  ASSERT_EQ(Renderer()->PositionCount(), 3);
  MoveThrough({samples[3]});
  ASSERT_EQ(Renderer()->PositionCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3 p = Renderer()->GetPosition(i);
    EXPECT_EQ(Vec2(p.x, p.y), Mapped(samples[static_cast<std::size_t>(i)]));
    EXPECT_EQ(p.z, 0.0f);
  }
}

// The plane's right edge is at x = 2, so the sample at 2.5 misses it. Leaving the plane does not
// finish the stroke, and the next sample back on it is appended to the same points.
TEST_F(LineCreatorTest, PointsOffThePlaneAreNotTakenButTheStrokeGoesOn) {
  Press({{1.0f, 1.0f}, {2.5f, 1.0f}, {1.5f, 1.5f}});
  EXPECT_TRUE(creator_->_isDragging);
  EXPECT_EQ(creator_->_dots, MappedAll({{1.0f, 1.0f}, {1.5f, 1.5f}}, {0, 1}));
}

// `pointsBefore` is the number of points taken before the finger reaches the object. It decides
// between a finished line (three or more) and a dropped stroke; `endsStroke` says whether the tag
// blocks at all.
struct BlockCase {
  const char* tag;
  int pointsBefore;
  bool endsStroke;
};

// Three outcomes are covered: a blocking tag after at least three points makes the line, the same
// tag after two points drops the stroke, and a tag that does not block lets the sample on the
// object be taken as one more point. The lower-case "character" belongs to the last group because
// tags must match exactly.
TEST_F(LineCreatorTest, ABlockingObjectEndsTheStrokeWithTheFingerStillDown) {
  const std::vector<BlockCase> cases = {
      {TagsGlobal::TagCharacter, 5, true}, {TagsGlobal::TagGround, 5, true}, {TagsGlobal::TagBall, 5, true},
      {TagsGlobal::TagInactive, 3, true},  {TagsGlobal::TagBomb, 5, true},   {TagsGlobal::TagObject, 5, true},
      {TagsGlobal::TagCharacter, 2, true}, {TagsGlobal::TagLine, 5, false},  {TagsGlobal::TagFall, 5, false},
      {TagsGlobal::TagTutor, 5, false},    {"character", 5, false},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " after " + std::to_string(c.pointsBefore) + " points");
    engine::GameObject* blocker = MakeTaggedBox("Blocker", c.tag, {0.0f, -3.0f}, {1.0f, 1.0f});
    // The cases share one creator and one line, so the traces of a finished line are undone by
    // hand: the flag that refuses drags, the old points, the dynamic body and the count.
    creator_->_isDrowEnded = false;
    creator_->_dots.clear();
    LineBody()->SetType(engine::BodyType::Static);
    created_ = 0;

    Press(Row(1.0f, -1.2f, 0.4f, c.pointsBefore));
    ASSERT_EQ(creator_->_dots.size(), static_cast<std::size_t>(c.pointsBefore));
    // The box spans y from -3.5 to -2.5, inside the plane, so this sample would be an ordinary
    // point if the object did not block it.
    MoveThrough({{0.0f, -3.0f}});
    const bool made = c.endsStroke && c.pointsBefore >= 3;
    EXPECT_EQ(created_, made ? 1 : 0);
    EXPECT_EQ(creator_->_isDrowEnded, made);
    EXPECT_EQ(creator_->_isDragging, !c.endsStroke);
    if (made) {
      EXPECT_EQ(LineBody()->Type(), engine::BodyType::Dynamic);
      EXPECT_EQ(Edge()->Points(), creator_->_dots);
      EXPECT_FALSE(cursor_->ActiveSelf());
    }
    if (c.endsStroke && !made) {
      // Dropped: later moves of the same press take nothing.
      MoveThrough({{1.0f, 2.0f}});
      EXPECT_EQ(creator_->_dots.size(), static_cast<std::size_t>(c.pointsBefore));
    }
    if (!c.endsStroke) {
      EXPECT_EQ(creator_->_dots.size(), static_cast<std::size_t>(c.pointsBefore + 1));
    }
    Lift();
    Eng().Destroy(blocker);
    // Lets the destruction take place before the next case puts its box on the same spot.
    Driver().RunFrame();
  }
}

// A fast swipe: consecutive samples on either side of a thin object, none on it. The segment
// between them is what the finger crossed.
TEST_F(LineCreatorTest, AStrokeStopsAtABlockingObjectBetweenTwoSamples) {
  struct Case {
    const char* tag;
    bool endsStroke;
  };
  for (const Case& c : {Case{TagsGlobal::TagCharacter, true}, Case{TagsGlobal::TagGround, true},
                        Case{TagsGlobal::TagLine, false}, Case{TagsGlobal::TagTutor, false}}) {
    SCOPED_TRACE(c.tag);
    engine::GameObject* blocker = MakeTaggedBox("Thin", c.tag, {0.0f, 1.0f}, {0.3f, 1.0f});
    creator_->_isDrowEnded = false;
    LineBody()->SetType(engine::BodyType::Static);
    created_ = 0;

    // Three points left of it, then one frame later a sample well right of it.
    Press(Row(1.0f, -1.5f, 0.4f, 3));
    ASSERT_EQ(creator_->_dots.size(), 3u);
    // The box covers x from -0.15 to 0.15, while the last point is at -0.7 and this sample at 1.2.
    // Neither touches it; only the segment between them does.
    MoveThrough({{1.2f, 1.0f}});
    EXPECT_EQ(created_, c.endsStroke ? 1 : 0);
    EXPECT_EQ(creator_->_isDrowEnded, c.endsStroke);
    EXPECT_EQ(creator_->_dots.size(), c.endsStroke ? 3u : 4u) << "no point beyond the object";
    if (c.endsStroke) {
      // Edge points are local to the line object, so its position is added before comparing with
      // the box's left side at -0.15.
      for (const Vec2& dot : Edge()->Points()) EXPECT_LT(dot.x + line_->GetTransform().Position().x, -0.15f);
    }
    Lift();
    Eng().Destroy(blocker);
    Driver().RunFrame();
  }
}

// A sample beside an object, nearer than the line's radius of 0.1: the line would sink into it.
TEST_F(LineCreatorTest, AStrokeStopsWhereTheLineWouldSinkIntoABlockingObject) {
  MakeTaggedBox("Hero", TagsGlobal::TagCharacter, {0.0f, 0.0f}, {1.0f, 1.0f});  // its top at 0.5
  for (const float gap : {0.05f, 0.2f}) {
    SCOPED_TRACE(gap);
    creator_->_isDrowEnded = false;
    LineBody()->SetType(engine::BodyType::Static);
    // The samples are at x = -1.5, -1.1, -0.7 and -0.3, and the box starts at -0.5, so only the
    // fourth is above it. At a gap of 0.05 that one is nearer than 0.1 and ends the stroke with
    // three points; at 0.2 it becomes the fourth point.
    Press(Row(0.5f + gap, -1.5f, 0.4f, 4));
    const bool sinks = gap < LineCreator::kEdgeRadius;
    EXPECT_EQ(creator_->_isDrowEnded, sinks);
    EXPECT_EQ(creator_->_dots.size(), sinks ? 3u : 4u);
    Lift();
  }
}

// The segment test starts afresh with each stroke: the end of a dropped stroke is not a sample of
// the next one, so a new press on the other side of an object is not blocked by it.
TEST_F(LineCreatorTest, ANewStrokeIsNotJoinedToThePreviousOneAcrossAnObject) {
  MakeTaggedBox("Hero", TagsGlobal::TagCharacter, {0.0f, 1.0f}, {0.3f, 1.0f});
  Press({{-1.0f, 1.0f}, {-0.6f, 1.0f}});
  Lift();
  ASSERT_FALSE(creator_->_isDrowEnded);
  // A segment from the old end at -0.6 to 0.5 would cross the box. The distance check may still
  // use that old end, but 1.1 units is well beyond the range, so all four samples count.
  Press(Row(1.0f, 0.5f, 0.4f, 4));
  EXPECT_TRUE(creator_->_isDragging);
  EXPECT_EQ(creator_->_dots.size(), 4u);
}

TEST_F(LineCreatorTest, AfterTheLineDragsDoNothing) {
  Press(Row(1.0f, -1.0f, 0.5f, 4));
  Lift();
  ASSERT_EQ(created_, 1);
  const std::vector<Vec2> dots = creator_->_dots;
  // No sample of the second drag is at the origin, so a cursor that still followed the finger
  // would be seen to have moved.
  cursor_->GetTransform().SetPosition(Vec2{0.0f, 0.0f});
  Press(Row(-1.0f, -1.0f, 0.5f, 4));
  EXPECT_EQ(creator_->_dots, dots);
  EXPECT_EQ(Renderer()->PositionCount(), 4);
  EXPECT_FALSE(cursor_->ActiveSelf());
  EXPECT_EQ(cursor_->GetTransform().Position().XY(), Vec2(0.0f, 0.0f));
  Lift();
  EXPECT_EQ(created_, 1);
  EXPECT_EQ(LineBody()->Type(), engine::BodyType::Dynamic);
}

TEST_F(LineCreatorTest, TheCursorFollowsTheFingerWhileDrawing) {
  Press({{1.0f, 1.0f}, {1.0f, 2.0f}});
  EXPECT_TRUE(cursor_->ActiveSelf());
  EXPECT_EQ(cursor_->GetTransform().Position(), engine::Vec3(Mapped({1.0f, 2.0f}), 0.0f));
}

// The cap is applied first and the floor of one last, so the floor wins over a cap that is zero,
// fractional or negative: 5 points with a cap of 0.5 give 1, not 0.5.
TEST(LineCreatorWeight, MassIsThePointCountCappedAndNeverBelowOne) {
  struct Case {
    std::size_t points;
    float cap;
    float mass;
  };
  const std::vector<Case> cases = {{40, 25.0f, 25.0f}, {12, 25.0f, 12.0f}, {3, 3.0f, 3.0f},
                                   {3, 0.0f, 1.0f},    {5, 0.5f, 1.0f},    {5, -4.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points, cap " + std::to_string(c.cap));
    EXPECT_EQ(LineCreator::ComputeMass(c.points, c.cap), c.mass);
  }
}

// The centre is the plain mean of the points, (0 + 0.5 + 1) / 3 = 0.5 in x and 1 in y. A positive
// mean x gives a negative torque.
TEST(LineCreatorWeight, MeanXOfOneHalfGivesATorqueOfMinusFifty) {
  const LineCreator::Weight w = LineCreator::ComputeWeight({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}});
  EXPECT_EQ(w.centerOfMass, Vec2(0.5f, 1.0f));
  EXPECT_EQ(w.torque, -50.0f);
}

TEST_F(LineCreatorTest, TheLineIsWeightedByItsPointsAndTurnsDynamic) {
  struct Case {
    int points;
    float mass;
  };
  for (const Case c : {Case{40, 25.0f}, Case{12, 12.0f}}) {
    SCOPED_TRACE(c.points);
    creator_->_isDrowEnded = false;
    // Without gravity, any motion seen afterwards could come only from the weighting itself.
    World().SetGravity({0.0f, 0.0f});
    std::vector<Vec2> samples;
    // Rows of 24 keep the samples on the plane: x runs from -1.8 to -1.8 + 23 * 0.15 = 1.65. Forty
    // points fill one row at y = 1 and put 16 more at y = 1.5. The step of 0.15 is wide enough for
    // each sample to be accepted, which the size check below relies on.
    for (int i = 0; i < c.points; ++i)
      samples.push_back({-1.8f + 0.15f * static_cast<float>(i % 24), 1.0f + 0.5f * static_cast<float>(i / 24)});
    Press(samples);
    Lift();
    ASSERT_EQ(creator_->_dots.size(), static_cast<std::size_t>(c.points));
    engine::Rigidbody2D* body = LineBody();
    const LineCreator::Weight w = LineCreator::ComputeWeight(creator_->_dots);
    EXPECT_EQ(body->Type(), engine::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->Mass(), c.mass);
    EXPECT_NEAR(body->CenterOfMass().x, w.centerOfMass.x, 1e-5f);
    EXPECT_NEAR(body->CenterOfMass().y, w.centerOfMass.y, 1e-5f);
    EXPECT_GT(body->Inertia(), 0.0f);
    EXPECT_EQ(Edge()->EdgeRadius(), LineCreator::kEdgeRadius);
    EXPECT_GT(Edge()->ShapeCount(), 0u);
    // The weighting force and torque reached a static body: without gravity the line stays still.
    Driver().RunFrames(5);
    EXPECT_EQ(body->Velocity(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->AngularVelocity(), 0.0f);
  }
}

TEST_F(LineCreatorTest, TheLineFallsAndLandsWhereItWasDrawn) {
  // Six units wide under a level line three units wide, so both ends are supported and the first
  // point's height stands for the whole line.
  MakeTaggedBox("Ground", TagsGlobal::TagGround, {0.0f, -4.0f}, {6.0f, 1.0f});
  const std::vector<Vec2> samples = Row(0.0f, -1.5f, 0.25f, 13);
  Press(samples);
  Lift();
  ASSERT_EQ(created_, 1);
  // The drawn points sit where the finger was: the line object is at the origin with world scale 1.
  const std::vector<Vec2> world = Renderer()->WorldPoints();
  ASSERT_EQ(world.size(), samples.size());
  EXPECT_NEAR(world.front().x, Mapped(samples.front()).x, 1e-5f);
  Driver().RunFrames(150);
  // Resting on the ground's top (y = -3.5) with its radius of 0.1.
  EXPECT_NEAR(Renderer()->WorldPoints().front().y, -3.4f, 0.05f);
}

// The line hangs under the controller, not the level, so destroying the level does not reach it
// through the hierarchy. The creator, which does go with the level, has to take the line along;
// the handle turns false once the object is gone.
TEST_F(LineCreatorTest, TeardownDestroysTheLineMovedOutOfTheLevel) {
  engine::Handle<engine::GameObject> line = line_;
  Eng().Destroy(level_);
  Driver().RunFrame();
  EXPECT_FALSE(line);
}

}  // namespace

namespace {

TEST_F(LineCreatorTest, ADrawnLineFallingOnACharacterHurtsItByTheImpactSpeed) {
  game::BaseCharacter* character = MakeCharacter("Hero", {0.0f, -2.0f});
  // Waits out the character's grace first, so that the hit falls after it.
  PassGrace();
  // With its radius of 0.1 the line's underside starts at y = -0.5, and the character's top is at
  // -2 + 0.5 = -1.5, which leaves a drop of one unit.
  Press(Row(-0.4f, -1.2f, 0.2f, 13));
  Lift();
  ASSERT_EQ(created_, 1);
  Driver().RunForMs(1000);
  // About 1 m of free fall: an impact near 4 m/s, dealt once as damage, then resting contacts.
  EXPECT_LT(character->CharacterHP(), 47.0f);
  // The lower bound shows that the damage was dealt once: a second hit of about 4 from below 47
  // would end under 44.
  EXPECT_GT(character->CharacterHP(), 44.0f);
  EXPECT_EQ(character->CharacterState(), game::CharacterState::Normal);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Damage with Line"));
  EXPECT_GT(CountSounds(game::SoundType::Collide), 1);
}

}  // namespace
