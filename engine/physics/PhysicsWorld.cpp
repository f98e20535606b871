/*
 * Runs the Box2D world for the engine: component state is copied in, the world is stepped, poses
 * are copied back, and components are then told what touched. Contact callbacks can arrive while
 * Box2D has its world locked, so they only record collider pairs and begin or end transitions; the
 * hooks run after the step, when handlers may change the world. Queries sync components first, so
 * they see transforms changed since the last step. Ended pairs stay in memory until the next step
 * starts, because delivery may still hold pointers to them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PoseStamp.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"

namespace engine {
namespace {

using physics_detail::ObjectGone;

// Box2D keeps user data as an integer, here the collider's address; a fixture with 0 there comes
// back as null.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// The smaller id goes in the upper half, so the key does not depend on argument order: (7, 3) and
// (3, 7) both give 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

// Exact containment: Box2D's own point test for areas, the radius around the segment for edges
// (whose TestPoint always answers false).
bool FixtureContains(const b2Fixture* fixture, b2Vec2 point) {
  // Edge vertices are local to the body, so they are moved to world space before the distance is
  // measured.
  if (fixture->GetType() == b2Shape::e_edge) {
    const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const Vec2 a = ToVec(b2Mul(xf, edge->m_vertex1));
    const Vec2 b = ToVec(b2Mul(xf, edge->m_vertex2));
    return geometry2d::DistanceToSegment(ToVec(point), a, b) <= edge->m_radius;
  }
  return fixture->TestPoint(point);
}

// The values are column indices into the two hook tables below, so they must change together with
// them.
enum class Phase { Enter = 0, Stay = 1, Exit = 2 };

using ContactHook = void (Component::*)(const Collision2D&);

// Row 0 holds the collision hooks and row 1 the trigger hooks. kHookNames needs the same layout,
// since Deliver indexes both tables with the same numbers.
constexpr ContactHook kHooks[2][3] = {
    {&Component::OnCollisionEnter2D, &Component::OnCollisionStay2D, &Component::OnCollisionExit2D},
    {&Component::OnTriggerEnter2D, &Component::OnTriggerStay2D, &Component::OnTriggerExit2D}};
constexpr const char* kHookNames[2][3] = {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
                                          {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};

// The count is taken up front, so components a handler appends do not hear this event; the second
// test in the loop covers handlers that remove some.
void DeliverToObject(GameObject& object, ContactHook hook, const char* name, const Collision2D& collision) {
  const std::size_t count = object.ComponentCount();
  for (std::size_t i = 0; i < count && i < object.ComponentCount(); ++i) {
    // A handler may deactivate or destroy the object: the rest of its components hear nothing.
    if (ObjectGone(object)) return;
    Component* c = object.ComponentAt(i);
    if (!c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
    CallHook(*c, name, [c, hook, &collision] { (c->*hook)(collision); });
  }
}

// Box2D offers this query the fixtures whose bounding boxes overlap the search box, which are only
// candidates; each one still needs the exact test.
struct PointQuery final : b2QueryCallback {
  b2Vec2 point;
  std::uint64_t mark = 0;
  std::vector<Collider2D*>* out = nullptr;
  bool ReportFixture(b2Fixture* fixture) override;
};

}  // namespace

// Box2D's callbacks. Contacts are recorded here and delivered after the step; nothing in Box2D is
// changed from inside them.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  // One collider pair, however many fixture contacts it has.
  struct Pair {
    Collider2D* first = nullptr;  // the lower id
    Collider2D* second = nullptr;
    Collision2D toFirst;  // the pair as the first collider's object sees it
    Collision2D toSecond;
    std::vector<b2Contact*> contacts;  // the touching fixture contacts
    // The step in which the pair last began; DeliverContacts uses it to hold back Stay during that
    // same step.
    std::int64_t beganStep = 0;
    bool trigger = false;
    bool ended = false;  // dropped at the start of the next step
  };
  // A begin or end waiting for delivery. It holds its views by value, so it does not depend on the
  // pair still existing.
  struct Transition {
    bool begin = false;
    bool trigger = false;
    Collision2D toFirst;
    Collision2D toSecond;
  };

  explicit Impl(PhysicsWorld& world) : owner(world) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* /*fixture*/) override {}

  static Collision2D ViewOf(Collider2D* self, Collider2D* other);
  void Refresh(Pair& pair, b2Contact* contact) const;
  void PruneEndedPairs();
  void Deliver(Phase phase, bool trigger, const Collision2D& collision) const;

  PhysicsWorld& owner;
  // activePairs and stays point at the values in this map. An unordered_map keeps its elements in
  // place when it grows, so only erasing a pair invalidates those pointers.
  std::unordered_map<std::uint64_t, Pair> pairs;
  std::vector<Pair*> activePairs;  // in the order they began
  std::vector<Transition> transitions;
  // The batch being delivered, kept apart from transitions so that a handler causing a new one
  // does not grow the list under the loop.
  std::vector<Transition> delivering;
  std::vector<Pair*> stays;
  // PairKey values of the pairs that IgnoreCollision has switched off.
  std::unordered_set<std::uint64_t> ignored;
  bool hasEndedPairs = false;
};

namespace {
// Returning true asks Box2D for the next candidate. A collider made of several fixtures can be
// added twice here; OverlapPointAll removes the repeats.
bool PointQuery::ReportFixture(b2Fixture* fixture) {
  Collider2D* collider = ColliderOf(fixture);
  if (collider == nullptr) return true;
  if (!FixtureContains(fixture, point)) return true;
  out->push_back(collider);
  return true;
}
}  // namespace

// Fills in only who meets whom, as seen from self; Refresh adds the velocity, normal and points.
Collision2D PhysicsWorld::Impl::ViewOf(Collider2D* self, Collider2D* other) {
  Collision2D view;
  view.collider = self;
  view.otherCollider = other;
  view.otherObject = &other->Owner();
  view.otherRigidbody = other->body_;
  return view;
}

// Recomputes both views from one fixture contact, even when the pair has several, so the points
// and normal describe that contact alone.
void PhysicsWorld::Impl::Refresh(Pair& pair, b2Contact* contact) const {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  // Box2D picks A and B by its own rules, so they need not match the pair's order by id.
  const bool firstIsA = ColliderOf(fixtureA) == pair.first;
  const b2Body* bodyFirst = (firstIsA ? fixtureA : fixtureB)->GetBody();
  const b2Body* bodySecond = (firstIsA ? fixtureB : fixtureA)->GetBody();

  b2WorldManifold world{};
  const int count = contact->GetManifold()->pointCount;
  if (count > 0) contact->GetWorldManifold(&world);
  // Sensor contacts have no manifold points; the midpoint between the bodies' centres of mass then
  // stands in as the place to compare velocities.
  const b2Vec2 at = count > 0 ? world.points[0] : 0.5f * (bodyFirst->GetWorldCenter() + bodySecond->GetWorldCenter());
  // Velocity of the first as seen from the second: without rotation, (3, 0) against (1, 0) gives
  // the first (2, 0), and the second is told (-2, 0).
  const b2Vec2 relative =
      bodyFirst->GetLinearVelocityFromWorldPoint(at) - bodySecond->GetLinearVelocityFromWorldPoint(at);
  // Box2D's normal points from A to B; each side is told the one pointing at itself.
  const b2Vec2 towardsFirst = count > 0 ? (firstIsA ? -world.normal : world.normal) : b2Vec2(0.0f, 0.0f);

  pair.toFirst.relativeVelocity = ToVec(relative);
  pair.toSecond.relativeVelocity = -ToVec(relative);
  pair.toFirst.normal = ToVec(towardsFirst);
  pair.toSecond.normal = -ToVec(towardsFirst);
  pair.toFirst.pointCount = pair.toSecond.pointCount = count;
  for (int i = 0; i < count; ++i) pair.toFirst.points[i] = pair.toSecond.points[i] = ToVec(world.points[i]);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  // Finds the pair if it is already known, so more fixture contacts between the same two colliders
  // join one entry.
  auto [it, inserted] = pairs.try_emplace(PairKey(a->Id(), b->Id()));
  Pair& pair = it->second;
  // A pair that ended and touches again before being pruned is still in the map and in
  // activePairs. It is set up afresh in place, and only a new entry is appended, or it would be
  // listed twice.
  if (inserted || pair.ended) {
    const bool aFirst = a->Id() < b->Id();
    pair.first = aFirst ? a : b;
    pair.second = aFirst ? b : a;
    pair.toFirst = ViewOf(pair.first, pair.second);
    pair.toSecond = ViewOf(pair.second, pair.first);
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    pair.contacts.clear();
    pair.ended = false;
    pair.beganStep = owner.stepCount_;
    if (inserted) activePairs.push_back(&pair);
  }
  pair.contacts.push_back(contact);
  // Only the first fixture contact reports Enter: a collider of two fixtures that both touch a box
  // makes two contacts but one transition.
  if (pair.contacts.size() > 1) return;
  Refresh(pair, contact);
  transitions.push_back({true, pair.trigger, pair.toFirst, pair.toSecond});
}

// Box2D calls this during a step and also when a touching fixture is destroyed outside one, so it
// can run while contacts are being delivered.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  auto it = pairs.find(PairKey(a->Id(), b->Id()));
  if (it == pairs.end()) return;
  Pair& pair = it->second;
  std::erase(pair.contacts, contact);
  // Exit waits for the last fixture contact: if two were touching and one ends, the pair goes on.
  if (!pair.contacts.empty() || pair.ended) return;
  // The pair is marked rather than erased, because DeliverContacts may be holding a pointer to it
  // in stays.
  pair.ended = true;
  hasEndedPairs = true;

  // Copies, so that a handler still holding the pair's views sees them unchanged.
  Transition exit{false, pair.trigger, pair.toFirst, pair.toSecond};
  const b2Body* bodyA = contact->GetFixtureA()->GetBody();
  const b2Body* bodyB = contact->GetFixtureB()->GetBody();
  const bool firstIsA = a == pair.first;
  const b2Body* bodyFirst = firstIsA ? bodyA : bodyB;
  const b2Body* bodySecond = firstIsA ? bodyB : bodyA;
  // No touching point is left, so velocities are compared at the midpoint of the centres of mass,
  // and the normal and point count are cleared below.
  const b2Vec2 at = 0.5f * (bodyFirst->GetWorldCenter() + bodySecond->GetWorldCenter());
  const Vec2 relative =
      ToVec(bodyFirst->GetLinearVelocityFromWorldPoint(at) - bodySecond->GetLinearVelocityFromWorldPoint(at));
  exit.toFirst.relativeVelocity = relative;
  exit.toSecond.relativeVelocity = -relative;
  exit.toFirst.normal = exit.toSecond.normal = {};
  exit.toFirst.pointCount = exit.toSecond.pointCount = 0;
  transitions.push_back(std::move(exit));
}

// Ignored pairs are refused first; the rest go through Box2D's default filter with its groups,
// categories and masks.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!ignored.empty()) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (ca != nullptr && cb != nullptr && ignored.count(PairKey(ca->Id(), cb->Id())) > 0) return false;
  }
  return b2ContactFilter::ShouldCollide(a, b);
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  // A body went and took the joint with it.
  if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->ForgetJoint();
}

void PhysicsWorld::Impl::PruneEndedPairs() {
  if (!hasEndedPairs) return;
  hasEndedPairs = false;
  // The list must be cleaned before the map: the test reads through its pointers, which would
  // dangle once the pairs were erased.
  std::erase_if(activePairs, [](const Pair* p) { return p->ended; });
  std::erase_if(pairs, [](const auto& entry) { return entry.second.ended; });
}

// Each view names its own receiver in collider. That collider may have been destroyed or disabled
// by an earlier handler in the same batch, so it is checked again for each delivery.
void PhysicsWorld::Impl::Deliver(Phase phase, bool trigger, const Collision2D& collision) const {
  Collider2D* self = collision.collider.Get();
  if (self == nullptr || !self->IsActiveAndEnabled() || self->IsDestroyRequested() || ObjectGone(self->Owner())) return;
  const ContactHook hook = kHooks[trigger ? 1 : 0][static_cast<int>(phase)];
  const char* name = kHookNames[trigger ? 1 : 0][static_cast<int>(phase)];
  // The body is looked up before any handler runs, since a handler may destroy self. bodyObject
  // stays null when body and collider share an object, so that object does not hear the event
  // twice.
  Rigidbody2D* body = self->body_;
  GameObject* bodyObject = body != nullptr && &body->Owner() != &self->Owner() ? &body->Owner() : nullptr;
  DeliverToObject(self->Owner(), hook, name, collision);
  // The body's object hears about its colliders on child objects too.
  if (bodyObject != nullptr && !ObjectGone(*bodyObject)) DeliverToObject(*bodyObject, hook, name, collision);
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
  // One Impl serves as contact listener, contact filter and destruction listener.
  world_ = new b2World(ToB2(kDefaultGravity));
  world_->SetContactListener(impl_.get());
  world_->SetContactFilter(impl_.get());
  world_->SetDestructionListener(impl_.get());
  // A static body at the origin that belongs to the world and is freed along with it.
  b2BodyDef def;
  def.type = b2_staticBody;
  staticBody_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world keep their settings and forget their Box2D parts.
  for (Rigidbody2D* body : bodies_) body->ForgetWorld();
  for (Collider2D* collider : colliders_) collider->ForgetWorld();
  for (HingeJoint2D* joint : joints_) joint->ForgetWorld();
  // Box2D is detached from impl_ first, so that nothing during the deletion calls back into
  // components that have just let go of the world.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
  world_->SetDestructionListener(nullptr);
  delete world_;
}

// The world is created on first request, so even a query can be what brings it into being.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.FindSubsystem<PhysicsWorld>()) return *world;
  return engine.AdoptSubsystem(std::make_unique<PhysicsWorld>(engine));
}

b2World& PhysicsWorld::Box2DWorld() { return *world_; }

// Box2D locks its world during a step and does not allow bodies, fixtures or joints to be created
// or destroyed then. Callers give up when this returns false; the error is already logged.
bool PhysicsWorld::CheckUnlocked(const char* operation) const {
  if (!world_->IsLocked()) return true;
  Log::Error(StrCat(operation, " was asked for while the physics step is running; ignored"));
  return false;
}

Vec2 PhysicsWorld::Gravity() const { return ToVec(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  // A NaN or infinite gravity would spread through velocities into the poses of dynamic bodies at
  // the next step.
  if (!geometry2d::IsFinite(gravity)) {
    Log::Error(StrCat("Physics gravity (", gravity.x, ", ", gravity.y, ") is not a finite vector; kept the old one"));
    return;
  }
  world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::Register(Rigidbody2D* body) { bodies_.push_back(body); }
void PhysicsWorld::Register(Collider2D* collider) { colliders_.push_back(collider); }
void PhysicsWorld::Register(HingeJoint2D* joint) { joints_.push_back(joint); }
void PhysicsWorld::Unregister(Rigidbody2D* body) { std::erase(bodies_, body); }
void PhysicsWorld::Unregister(Collider2D* collider) {
  std::erase(colliders_, collider);
  // A collider still queued for building must leave that list as well, or the next build would use
  // a stale pointer.
  std::erase(pendingBuilds_, collider);
}
void PhysicsWorld::Unregister(HingeJoint2D* joint) { std::erase(joints_, joint); }

// The set is keyed by pair, so the whole of it is scanned for the id in either half: the key of 3
// and 7 is dropped for collider 3 and for collider 7.
void PhysicsWorld::ForgetIgnores(const Collider2D* collider) {
  const std::uint64_t id = collider->Id();
  std::erase_if(impl_->ignored, [id](std::uint64_t key) { return (key >> 32) == id || (key & 0xffffffffu) == id; });
}

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (a == nullptr || b == nullptr) {
    Log::Error("IgnoreCollision needs two colliders; one of them is missing");
    return;
  }
  if (a == b || !CheckUnlocked("IgnoreCollision")) return;
  a->World();
  b->World();
  const std::uint64_t key = PairKey(a->Id(), b->Id());
  // insert and erase both report whether anything changed, so repeating a request costs no
  // refiltering.
  const bool changed = ignore ? impl_->ignored.insert(key).second : impl_->ignored.erase(key) > 0;
  if (!changed) return;
  // Box2D filters a pair when its proxies first overlap; Refilter makes it ask again.
  for (b2Fixture* f : a->fixtures_) f->Refilter();
  for (b2Fixture* f : b->fixtures_) f->Refilter();
}

bool PhysicsWorld::IsCollisionIgnored(const Collider2D* a, const Collider2D* b) const {
  if (a == nullptr || b == nullptr || a == b) return false;
  return impl_->ignored.count(PairKey(a->Id(), b->Id())) > 0;
}

void PhysicsWorld::BuildPendingColliders() {
  if (pendingBuilds_.empty() || world_->IsLocked()) return;
  std::vector<Collider2D*> pending;
  // The queue is swapped out, so a collider queued again during Sync lands in the fresh list and
  // not in the one being walked. Its flag is cleared before Sync for the same reason.
  pending.swap(pendingBuilds_);
  for (Collider2D* collider : pending) {
    collider->pending_ = false;
    collider->Sync();
  }
}

// Bodies go first because fixtures and joints are attached to them. The loops use indices and
// reread the size, so a list that grows during a sync does not break them.
void PhysicsWorld::SyncTransforms() {
  if (!CheckUnlocked("Syncing transforms")) return;
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SyncFromTransform();
  // All registered colliders are synced just below, so the queue has nothing left to ask for.
  for (Collider2D* collider : pendingBuilds_) collider->pending_ = false;
  pendingBuilds_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync();
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Sync();
}

void PhysicsWorld::OnFixedStep(double stepSeconds) { Step(static_cast<float>(stepSeconds)); }

void PhysicsWorld::Step(float seconds) {
  // Written as a negation so that NaN is turned away too, along with zero and negative steps.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  // The world's own lock is already off while contacts are delivered, so this flag is what stops a
  // handler from nesting a step inside the delivery.
  if (stepping_) {
    Log::Error("A physics step was asked for from inside a physics step; ignored");
    return;
  }
  stepping_ = true;
  // Pairs are pruned here, when no delivery is walking over them. Those that end during the sync
  // below stay until the next step.
  impl_->PruneEndedPairs();
  SyncTransforms();
  // Counted before Box2D runs, so pairs that begin in this step carry its number.
  ++stepCount_;
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  // Poses are written back before contacts are delivered, so handlers read the transforms this
  // step produced.
  WriteBackPoses();
  CarryRiders();
  DeliverContacts();
  stepping_ = false;
}

void PhysicsWorld::WriteBackPoses() {
  // Parents first, so that a child body's world pose is turned into a local one against its
  // parent's new pose.
  std::vector<std::pair<int, Rigidbody2D*>> moved;
  for (Rigidbody2D* body : bodies_) {
    if (body->body_ == nullptr || body->type_ == BodyType::Static || !body->IsActiveAndEnabled()) continue;
    // A rider keeps its place under its carrier; CarryRiders moves its body instead.
    if (!body->MovedSinceSync() || body->Carrier() != nullptr) continue;
    // Depth is the number of ancestors: 0 for a root object, 1 for its child.
    int depth = 0;
    for (const GameObject* o = body->Owner().Parent(); o != nullptr; o = o->Parent()) ++depth;
    moved.emplace_back(depth, body);
  }
  std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, body] : moved) body->WriteBackPose();
}

void PhysicsWorld::CarryRiders() {
  std::vector<std::tuple<int, Rigidbody2D*, Rigidbody2D*>> riders;
  for (Rigidbody2D* body : bodies_) {
    // Only kinematic bodies can ride here; a body of another type is left to the simulation even
    // if it has a carrier.
    if (body->body_ == nullptr || body->type_ != BodyType::Kinematic || !body->IsActiveAndEnabled()) continue;
    Rigidbody2D* carrier = body->Carrier();
    if (carrier == nullptr) continue;
    int depth = 0;
    for (const GameObject* o = body->Owner().Parent(); o != nullptr; o = o->Parent()) ++depth;
    riders.emplace_back(depth, body, carrier);
  }
  if (riders.empty()) return;
  // A rider's own riders take the velocity it was just given.
  std::stable_sort(riders.begin(), riders.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  for (auto& [depth, body, carrier] : riders) body->FollowCarrier(*carrier);
}

void PhysicsWorld::DeliverContacts() {
  Impl& im = *impl_;
  // Stays read the live Box2D contacts, which the handlers below may destroy: take them first.
  im.stays.clear();
  for (Impl::Pair* pair : im.activePairs) {
    // A pair that began in step 12 gets Enter in step 12 and its first Stay in step 13.
    if (pair->ended || pair->beganStep >= stepCount_) continue;
    // front() is valid because a pair that has not ended keeps at least one touching contact.
    im.Refresh(*pair, pair->contacts.front());
    im.stays.push_back(pair);
  }
  im.delivering.clear();
  // A handler that destroys a touching fixture adds its Exit to the emptied transitions list, and
  // that one goes out with the next step.
  im.delivering.swap(im.transitions);
  for (const Impl::Transition& t : im.delivering) {
    const Phase phase = t.begin ? Phase::Enter : Phase::Exit;
    im.Deliver(phase, t.trigger, t.toFirst);
    im.Deliver(phase, t.trigger, t.toSecond);
  }
  im.delivering.clear();
  for (Impl::Pair* pair : im.stays) {
    // A handler may have ended the pair, even between its two sides, so this is tested before each
    // delivery. Reading it is still valid, since pairs are erased only when a step starts.
    if (pair->ended) continue;
    im.Deliver(Phase::Stay, pair->trigger, pair->toFirst);
    if (pair->ended) continue;
    im.Deliver(Phase::Stay, pair->trigger, pair->toSecond);
  }
  im.stays.clear();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point) {
  std::vector<Collider2D*> found;
  if (!geometry2d::IsFinite(point)) {
    Log::Error(StrCat("OverlapPointAll: the point (", point.x, ", ", point.y, ") is not a finite vector"));
    return found;
  }
  if (!CheckUnlocked("OverlapPointAll")) return found;
  SyncTransforms();
  PointQuery query;
  query.point = ToB2(point);
  query.out = &found;
  b2AABB box;
  // A box of zero size is enough, because Box2D keeps the boxes in its tree slightly enlarged; the
  // exact test follows for each fixture.
  box.lowerBound = box.upperBound = query.point;
  world_->QueryAABB(&query, box);
  // One hit per collider, in the order found.
  const std::uint64_t mark = NextQueryMark();
  std::erase_if(found, [mark](Collider2D* c) {
    if (c->queryMark_ == mark) return true;
    c->queryMark_ = mark;
    return false;
  });
  return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius) {
  std::vector<Collider2D*> found;
  if (!geometry2d::IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
    Log::Error(StrCat("OverlapCircleAll: the circle at (", center.x, ", ", center.y, ") with radius ", radius,
                      " needs a finite centre and a radius of 0 or more"));
    return found;
  }
  if (!CheckUnlocked("OverlapCircleAll")) return found;
  SyncTransforms();

  struct CircleQuery final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    std::uint64_t mark = 0;
    std::vector<Collider2D*>* out = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* collider = ColliderOf(fixture);
      // The stamp is set only on a hit: a collider already found skips the overlap test, while one
      // whose first fixture missed can still be found through its second.
      if (collider == nullptr || collider->queryMark_ == mark) return true;
      if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform())) return true;
      collider->queryMark_ = mark;
      out->push_back(collider);
      return true;
    }
  } query;
  query.circle.m_radius = radius;
  query.circle.m_p.SetZero();
  // The circle is centred on its own origin, and this transform puts it at the requested centre.
  query.at.Set(ToB2(center), 0.0f);
  query.mark = NextQueryMark();
  query.out = &found;
  b2AABB box;
  box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
  box.upperBound = ToB2(center) + b2Vec2(radius, radius);
  world_->QueryAABB(&query, box);
  return found;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance) {
  std::vector<RaycastHit2D> hits;
  if (!geometry2d::IsFinite(origin) || !geometry2d::IsFinite(direction) || !std::isfinite(distance)) {
    Log::Error(StrCat("RaycastAll: origin (", origin.x, ", ", origin.y, "), direction (", direction.x, ", ",
                      direction.y, ") and distance ", distance, " must be finite"));
    return hits;
  }
  // Colliders the ray starts in: Box2D's ray cast misses them.
  for (Collider2D* collider : OverlapPointAll(origin)) hits.push_back({collider, origin, {}, 0.0f, 0.0f});
  if (!CheckUnlocked("RaycastAll")) return hits;

  const float length = direction.Length();
  // A zero direction or a distance of 0 or less leaves just the hits at the start point.
  if (length > 0.0f && distance > 0.0f) {
    const b2Vec2 from = ToB2(origin);
    // The direction need not have unit length: (3, 4) has length 5, so a distance of 10 scales it
    // by 2 and the ray ends at (6, 8) from the origin.
    const b2Vec2 to = from + (distance / length) * ToB2(direction);
    // Box2D asserts on a ray of zero length; a distance too small to move the end point is one.
    if ((to - from).LengthSquared() > 0.0f && std::isfinite(to.x) && std::isfinite(to.y)) {
      struct RayQuery final : b2RayCastCallback {
        std::vector<RaycastHit2D>* hits = nullptr;
        std::unordered_map<Collider2D*, std::size_t> index;
        float distance = 0.0f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
          Collider2D* collider = ColliderOf(fixture);
          // To Box2D, -1 means leave this fixture out and carry on.
          if (collider == nullptr) return -1.0f;
          // The fraction runs along the whole ray, so 0.25 of a distance of 8 is a hit at 2.
          const RaycastHit2D hit{collider, ToVec(point), ToVec(normal), fraction * distance, fraction};
          // A collider with several fixtures can be hit more than once; its slot keeps the
          // nearest, so 0.6 followed by 0.4 leaves 0.4.
          auto [it, inserted] = index.try_emplace(collider, hits->size());
          if (inserted)
            hits->push_back(hit);
          else if ((*hits)[it->second].fraction > fraction)
            (*hits)[it->second] = hit;
          return 1.0f;  // every hit, not just the nearest
        }
      } query;
      query.hits = &hits;
      query.distance = distance;
      // Colliders the ray starts in are indexed with their fraction of 0, so a later hit on
      // another of their fixtures cannot replace that entry.
      for (std::size_t i = 0; i < hits.size(); ++i) query.index.emplace(hits[i].collider, i);
      world_->RayCast(&query, from, to);
    }
  }
  // Box2D reports hits in no useful order. The stable sort keeps equal distances as found, so the
  // start hits stay ahead of others at 0.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
