/*
 * Checks level files in two passes and returns what it finds as a list of errors. Check builds
 * each level asleep under an inactive holder and runs the static checks on its line, fall zone,
 * characters, props, hazards and object tree. A level that adds no error there is built again in a
 * running scene by CheckPlay, provided the host template was usable. The helpers write through one
 * FileCheck per level, which turns objects into paths and appends to the shared error list.
 * Findings do not stop the run, so one call reports on the whole set of files.
 */
#include "game/level/LevelChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/custom/GroundCustomObject.h"
#include "game/custom/ICustomObject.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInteractableObject.h"
#include "game/level/BombObject.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/FallDamageObj.h"
#include "game/level/FallingProp.h"
#include "game/level/LevelData.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelListFile.h"
#include "game/level/LevelPlayground.h"
#include "game/level/LevelSolution.h"
#include "game/level/LineCreator.h"
#include "game/level/ParticleHandler.h"
#include "game/level/PendulumObject.h"
#include "game/level/RotatedObject.h"
#include "game/level/TagsGlobal.h"

namespace game {

// Joins the parts with colons and drops an empty object or field: a file, an object and a reason
// give "a.json: Level/Bomb: reason", and a file-wide error gives "a.json: reason".
std::string LevelCheckError::Message() const {
  std::string message = file;
  if (!object.empty()) message += ": " + object;
  if (!field.empty()) message += ": " + field;
  return message + ": " + reason;
}

namespace {

// The limit itself is allowed: 60 passes, while 61 and 0 are reported.
constexpr int kMaxBeforeFailDelaySeconds = 60;

// Collects the checks of one level file.
class FileCheck {
 public:
  // Keeps references to the root and to the error list, so it must not be used once the level is
  // destroyed.
  FileCheck(std::string file, const engine::GameObject& root, std::vector<LevelCheckError>& errors)
      : file_(std::move(file)), root_(root), errors_(errors) {}

  // A null object gives an empty path, which Message then leaves out.
  void Error(const engine::GameObject* object, std::string field, std::string reason) {
    errors_.push_back({file_, object != nullptr ? Path(*object) : std::string(), std::move(field), std::move(reason)});
  }

  // Climbs from the object to the checked root and puts each parent's name in front, so a bomb
  // under "Props" in "Level" gives "Level/Props/Bomb". The root gives just its own name. An object
  // outside the root is followed up to its topmost parent.
  std::string Path(const engine::GameObject& object) const {
    std::string path = object.Name();
    for (const engine::GameObject* o = &object; o != &root_ && o->Parent() != nullptr;) {
      o = o->Parent();
      path = o->Name() + "/" + path;
    }
    return path;
  }

  const engine::GameObject& Root() const { return root_; }

 private:
  std::string file_;
  const engine::GameObject& root_;
  std::vector<LevelCheckError>& errors_;
};

// An untagged object passes. Otherwise the text must equal one of the game's tags exactly,
// including upper and lower case.
bool IsGameTag(const std::string& tag) {
  if (tag == engine::GameObject::kUntagged) return true;
  return std::any_of(std::begin(TagsGlobal::All), std::end(TagsGlobal::All), [&tag](const char* t) { return tag == t; });
}

// The tags a solid collider may carry: those a stroke stops at, the line's own and the fall zone's
// (below the view).
bool IsSolidTag(const std::string& tag) {
  // Asks the line creator's own rule which tags stop a stroke, so the check follows the game when
  // that rule changes. The drawing surface's tag is handled apart, in CheckTree.
  return LineCreator::IsBlockedTag(tag) || tag == TagsGlobal::TagLine || tag == TagsGlobal::TagFall;
}

// Lists each parent before its children and does not look at whether an object is active, so
// switched-off parts of a level are checked as well.
void Walk(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
  out.push_back(&object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), out);
}

void CheckEffects(FileCheck& check, const engine::GameObject& object, const std::string& field,
                  const std::vector<int>& ids, int effectCount) {
  // A negative count means unknown, while 0 means a host known to have no effects, where each id
  // is an error. With 12 effects, ids 0 to 11 pass and 12 is reported at its index in the list.
  if (effectCount < 0) return;  // the host could not be read: the count is not known
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] < 0 || ids[i] >= effectCount)
      check.Error(&object, engine::StrCat(field, "[", i, "]"),
                  engine::StrCat("effect id ", ids[i], " is not one of the effect player's ", effectCount,
                                 " effects (0 to ", effectCount - 1, ")"));
}

// Checks what a stroke needs: one creator, an area that receives drags, sane limits, and a line
// object that can show, fall and be solid. It returns early where the later checks would have
// nothing to look at.
void CheckLine(FileCheck& check, const LevelData& level, const std::vector<LineCreator*>& creators) {
  if (creators.empty()) {
    check.Error(&check.Root(), "LineCreator", "no line creator: the level cannot be drawn on");
    return;
  }
  // Starts at the second creator, so three creators give two errors and the first is not blamed.
  for (std::size_t i = 1; i < creators.size(); ++i)
    check.Error(&creators[i]->Owner(), "LineCreator", "a second line creator: a level has one line");
  // The creator the level refers to is preferred. The first one found stands in when that handle
  // is empty, so the remaining checks still run.
  const LineCreator* creator = level._lineCreator.Get();
  if (creator == nullptr) creator = creators.front();
  const engine::GameObject& area = creator->Owner();
  if (area.GetComponent<engine::Collider2D>() == nullptr)
    check.Error(&area, "components", "the drawing area has no collider, so drags never reach the line creator");
  // Written as the negation of the valid range, so that NaN, for which each comparison is false,
  // is reported too. 0 fails, and exactly 1 passes.
  if (!(creator->_dotRange > 0.0f && creator->_dotRange <= 1.0f))
    check.Error(&area, "LineCreator._dotRange",
                engine::StrCat(creator->_dotRange, ": the sampling range is above 0 and at most 1 unit (0 takes a point "
                               "every frame the finger rests; more than 1 makes a stroke of a few points)"));
  // A cap of exactly 1 passes; NaN fails, because the comparison is negated.
  if (!(creator->_weightCap >= 1.0f))
    check.Error(&area, "LineCreator._weightCap",
                engine::StrCat(creator->_weightCap, " is below 1: the line's mass would be capped below its floor"));
  const engine::GameObject* line = creator->_lineObj.Get();
  if (line == nullptr) {
    check.Error(&area, "LineCreator._lineObj", "no line object: nothing under the level is tagged \"Line\"");
    return;
  }
  if (!line->CompareTag(TagsGlobal::TagLine))
    check.Error(line, "tag", "\"" + line->Tag() + "\": the line object must be tagged \"Line\"");
  if (line->GetComponent<engine::LineRenderer>() == nullptr)
    check.Error(line, "components", "the line object has no LineRenderer: the stroke would not show");
  if (line->GetComponent<engine::Rigidbody2D>() == nullptr)
    check.Error(line, "components", "the line object has no Rigidbody2D: the line could not fall");
  // The edge must exist but carry no authored points, since the stroke supplies them during play.
  const engine::EdgeCollider2D* edge = line->GetComponent<engine::EdgeCollider2D>();
  if (edge == nullptr) {
    check.Error(line, "components", "the line object has no EdgeCollider2D: the line would not be solid");
  } else if (!edge->Points().empty()) {
    check.Error(line, "EdgeCollider2D.points",
                engine::StrCat("has ", edge->Points().size(), " points; must be empty (\"points\": []): the stroke "
                               "gives the line its points, and authored ones would stand in the level before it"));
  }
}

// Extra zones are reported one by one, and then the first zone found is examined in detail.
void CheckFallZone(FileCheck& check, const engine::GameObject& root) {
  const std::vector<FallDamageObj*> zones = root.GetComponentsInChildren<FallDamageObj>(true);
  if (zones.empty()) {
    check.Error(&root, "FallDamageObj", "no fall zone: every level has one");
    return;
  }
  for (std::size_t i = 1; i < zones.size(); ++i)
    check.Error(&zones[i]->Owner(), "FallDamageObj", "a second fall zone: a level has one");
  const FallDamageObj& zone = *zones.front();
  const engine::Collider2D* collider = zone._collider.Get();
  if (collider == nullptr) {
    check.Error(&zone.Owner(), "FallDamageObj._collider", "not set");
    return;
  }
  // The tag is read from the collider's object, which can differ from the object holding the
  // component, because _collider is an authored reference.
  if (!collider->Owner().CompareTag(TagsGlobal::TagFall))
    check.Error(&collider->Owner(), "tag", "\"" + collider->Owner().Tag() + "\": the fall zone must be tagged \"Fall\"");
  if (collider->IsTrigger())
    check.Error(&collider->Owner(), "isTrigger", "the fall zone must be solid: characters die by touching it");
}

// Whom to protect must be told at a glance: a protected and a hostile character never share a kind,
// nor a picture in the view data.
void CheckSides(FileCheck& check, const LevelData& level) {
  // Gives the first-stage texture of the first view entry of the character's kind. Missing view
  // data or a kind with no entry gives an empty string, which the comparison below treats as no
  // picture.
  const auto picture = [&level](const BaseCharacter& c) -> std::string {
    if (!level._characterViewData) return {};
    for (const ViewData& view : level._characterViewData->_charactersData)
      if (view.CharacterType == c.CharacterType()) return view.Stage1.texture;
    return {};
  };
  for (const engine::Handle<BaseCharacter>& a : level._characters) {
    // The outer loop takes only protected characters and the inner one only hostile ones, so a
    // pair is looked at once. The error goes on the hostile character: one protected character and
    // two hostile lookalikes give two errors.
    if (!a || !a->IsPositive()) continue;
    const std::string look = picture(*a);
    for (const engine::Handle<BaseCharacter>& b : level._characters) {
      if (!b || b->IsPositive()) continue;
      const bool sameKind = a->CharacterType() == b->CharacterType();
      // The same kind is enough for an error, even with no picture known. Different kinds clash
      // only on an equal, non-empty texture, so two characters that both lack a picture are not
      // reported here.
      if (!sameKind && (look.empty() || look != picture(*b))) continue;
      check.Error(&b->Owner(), "BaseCharacter._charType",
                  engine::StrCat("looks like the protected ", check.Path(a->Owner()), " (",
                                 sameKind ? std::string("the same kind, ") + CharacterTypeName(a->CharacterType())
                                          : "the same picture, " + look,
                                 "): a player cannot tell whom to protect"));
    }
  }
}

// An empty list ends the check, since the rest works character by character. Missing view data is
// reported once for the level, and the look of each character is then not tested.
void CheckCharacters(FileCheck& check, const LevelData& level, int effectCount) {
  if (level._characters.empty()) {
    check.Error(&check.Root(), "LevelData._characters", "no character: a level needs at least one");
    return;
  }
  if (!level._characterViewData)
    check.Error(&check.Root(), "LevelData._characterViewData", "not set: the characters would have no look");
  for (const engine::Handle<BaseCharacter>& handle : level._characters) {
    const BaseCharacter* character = handle.Get();
    // Empty handles in the list are passed over, and characters after them are still checked.
    if (character == nullptr) continue;
    const engine::GameObject& object = character->Owner();
    if (!object.CompareTag(TagsGlobal::TagCharacter))
      check.Error(&object, "tag", "\"" + object.Tag() + "\": a character must be tagged \"Character\"");
    // Negated so that 0, negative values and NaN are all reported.
    if (!(character->CharacterHP() > 0.0f))
      check.Error(&object, "BaseCharacter._hp",
                  engine::StrCat(character->CharacterHP(), ": a character starts with more than 0 hit points (at 0 it is "
                                 "destroyed before the level begins)"));
    if (!character->Rigidbody) check.Error(&object, "BaseCharacter.Rigidbody", "not set: its speed cannot be sampled");
    if (character->particles.empty())
      check.Error(&object, "BaseCharacter.particles", "empty: it needs a death effect (entry 0)");
    CheckEffects(check, object, "BaseCharacter.particles", character->particles, effectCount);
    if (level._characterViewData) {
      const auto& looks = level._characterViewData->_charactersData;
      // One entry of the character's kind is enough; its textures are not examined here.
      const bool found = std::any_of(looks.begin(), looks.end(), [character](const ViewData& view) {
        return view.CharacterType == character->CharacterType();
      });
      if (!found)
        check.Error(&object, "BaseCharacter._charType",
                    engine::StrCat("no look for ", CharacterTypeName(character->CharacterType()), " in the view data"));
    }
  }
  CheckSides(check, level);
}

// Covers what the interactable props share. The concrete type name goes into the field, so the
// message names the component the author has to edit.
void CheckInteractables(FileCheck& check, const engine::GameObject& root, int effectCount) {
  for (const BaseInteractableObject* interactable : root.GetComponentsInChildren<BaseInteractableObject>(true)) {
    const engine::GameObject& object = interactable->Owner();
    const std::string type = interactable->TypeName();
    CheckEffects(check, object, type + ".particles", interactable->particles, effectCount);
    // A start effect is needed by a falling prop, whatever its _type says, and by an object of the
    // Static type. For other props an empty list is accepted.
    const bool playsStart = dynamic_cast<const FallingProp*>(interactable) != nullptr || interactable->_type == ObjectType::Static;
    if (playsStart && interactable->particles.empty())
      check.Error(&object, type + ".particles", "empty: it plays a start effect (entry 0)");
    // Applies only to objects that begin asleep; one that starts awake may leave the handle empty.
    if (object.CompareTag(TagsGlobal::TagInactive) && !interactable->_collider)
      check.Error(&object, type + "._collider", "not set: a sleeping object must name the collider that wakes");
  }
}

// The fields the hazards add: what would leave a bomb unlit or silent, a pendulum still, or a rotor
// unable to take the line.
void CheckBomb(FileCheck& check, const BombObject& bomb) {
  const engine::GameObject& object = bomb.Owner();
  // Entries are used by position, so a list holding just the blast would put it in the fuse's
  // place. Whether the ids exist is tested in CheckInteractables.
  if (bomb.particles.size() < 2)
    check.Error(&object, "BombObject.particles", "needs two effects: the fuse (entry 0) and the blast (entry 1)");
  // A radius of 0 is refused, unlike the fuse time below, where 0 is a valid value.
  if (!(bomb._explodeRadius > 0.0f))
    check.Error(&object, "BombObject._explodeRadius",
                engine::StrCat(bomb._explodeRadius, ": the blast needs a radius above 0 to reach anything"));
  if (!(bomb.DetonationTimeMilliseconds() >= 0.0f))
    check.Error(&object, "BombObject._detonationTimeMilliseconds",
                engine::StrCat(bomb.DetonationTimeMilliseconds(), ": a fuse is 0 ms or more (a negative one burns as 0)"));
  if (object.GetComponent<engine::Collider2D>() == nullptr)
    check.Error(&object, "components", "a bomb without a collider is never touched, so never lit");
}

// Collects independent findings without returning early, so one pendulum can give several errors
// at once.
void CheckPendulum(FileCheck& check, const PendulumObject& pendulum) {
  const engine::GameObject& object = pendulum.Owner();
  if (!pendulum._joint) check.Error(&object, "PendulumObject._joint", "not set: the pendulum would not swing");
  if (object.GetComponent<engine::Rigidbody2D>() == nullptr)
    check.Error(&object, "components", "a pendulum needs its own Rigidbody2D: its turn is what reverses the swing");
  // Both ends are allowed: 0 and 300 degrees pass, 301 and NaN are reported.
  if (!(pendulum._angleRange >= 0.0f && pendulum._angleRange <= 300.0f))
    check.Error(&object, "PendulumObject._angleRange", engine::StrCat(pendulum._angleRange, ": from 0 to 300 degrees"));
  if (!(pendulum._maxSpeed >= 0.0f))
    check.Error(&object, "PendulumObject._maxSpeed",
                engine::StrCat(pendulum._maxSpeed, ": a speed limit is 0 or more (a negative one pins the motor)"));
  if (const engine::GameObject* pose = pendulum._characterPose.Get()) {
    // Looks at the direct children of the pose object only; what hangs below a rider is not
    // tested. Without a pose object there are no riders to check.
    for (std::size_t i = 0; i < pose->ChildCount(); ++i)
      if (pose->Child(i)->GetComponent<engine::Rigidbody2D>() == nullptr)
        check.Error(pose->Child(i), "components", "a rider of a pendulum needs a Rigidbody2D to be carried");
  }
}

void CheckRotor(FileCheck& check, const RotatedObject& rotor) {
  const engine::GameObject& object = rotor.Owner();
  if (!rotor._joint) check.Error(&object, "RotatedObject._joint", "not set: the rotor could not hinge the line");
  if (!rotor._objCollider) check.Error(&object, "RotatedObject._objCollider", "not set: the grab circle has no centre");
  if (!(rotor._radius > 0.0f))
    check.Error(&object, "RotatedObject._radius", engine::StrCat(rotor._radius, ": the grab circle needs a radius above 0"));
  // The torque matters only when the rotor turns by itself, so a negative value is accepted while
  // AutoRotate is off.
  if (rotor.AutoRotate && !(rotor.maxMotorTorque >= 0.0f))
    check.Error(&object, "RotatedObject.maxMotorTorque",
                engine::StrCat(rotor.maxMotorTorque, ": a motor's torque is 0 or more"));
  // The picture is optional, and without one the remaining checks have no subject. Otherwise the
  // walk from the rotor's object upwards finds a picture placed on the rotor or on one of its
  // parents, where moving it would take the rotor along.
  const engine::SpriteRenderer* picture = rotor._spriteRenderer().Get();
  if (picture == nullptr) return;
  // The picture goes under the line when the line is seized, and the line under the rotor.
  for (const engine::GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o == &picture->Owner())
      check.Error(&object, "RotatedObject._spriteRenderer",
                  "on the rotor's object or above it: it moves under the line, so it must sit on a child");
  // Searches the picture's whole subtree, because its children move with it. A sensor collider
  // counts as well as a solid one.
  if (!picture->Owner().GetComponentsInChildren<engine::Collider2D>(true).empty() ||
      !picture->Owner().GetComponentsInChildren<engine::Rigidbody2D>(true).empty())
    check.Error(&picture->Owner(), "components",
                "the rotor's picture moves under the line when seized: a collider or body here would join the line");
}

// Finds the three hazard kinds by component type, so each gets its own check on top of the shared
// one in CheckInteractables.
void CheckHazards(FileCheck& check, const engine::GameObject& root) {
  for (const BombObject* bomb : root.GetComponentsInChildren<BombObject>(true)) CheckBomb(check, *bomb);
  for (const PendulumObject* pendulum : root.GetComponentsInChildren<PendulumObject>(true))
    CheckPendulum(check, *pendulum);
  for (const RotatedObject* rotor : root.GetComponentsInChildren<RotatedObject>(true)) CheckRotor(check, *rotor);
}

// Goes through each object of the level once for the rules that do not depend on a particular
// component. lineEdge is the line's own collider, the one solid edge collider that is allowed
// besides the fall zone's.
void CheckTree(FileCheck& check, const engine::GameObject& root, const engine::EdgeCollider2D* lineEdge) {
  std::vector<const engine::GameObject*> objects;
  Walk(root, objects);
  // Becomes true once one object has the drawing tag and a sensor collider. A level whose only
  // surface is solid therefore gets two errors, one on that object and one on the root.
  bool plane = false;
  for (const engine::GameObject* object : objects) {
    if (!IsGameTag(object->Tag()))
      check.Error(object, "tag", "\"" + object->Tag() + "\" is not a tag of the game (tags are case-sensitive)");
    if (object->CompareTag(TagsGlobal::TagPlane)) {
      const engine::Collider2D* collider = object->GetComponent<engine::Collider2D>();
      if (collider == nullptr) check.Error(object, "components", "a drawing surface needs a collider to be sampled on");
      else if (!collider->IsTrigger()) check.Error(object, "isTrigger", "a drawing surface must be a sensor: solid, it "
                                                                         "would stop everything that falls");
      else plane = true;
    }
    // (A solid drawing surface has its own error above.)
    if (!IsSolidTag(object->Tag()) && !object->CompareTag(TagsGlobal::TagPlane)) {
      // Stops after the first solid collider, so an object with three of them is reported once.
      // Sensors are passed over because they block nothing.
      for (const engine::Collider2D* collider : object->GetComponents<engine::Collider2D>()) {
        if (collider->IsTrigger()) continue;
        check.Error(object, collider->TypeName(),
                    "a solid collider whose tag does not stop a stroke: a line could be drawn into it (tag it "
                    "\"Ground\", or \"Object\" if a touch should kill)");
        break;
      }
    }
    for (const engine::EdgeCollider2D* edge : object->GetComponents<engine::EdgeCollider2D>()) {
      // Sensors make no solid contact, and the fall zone is judged by its own check, so neither is
      // reported.
      if (edge == lineEdge || edge->IsTrigger() || object->CompareTag(TagsGlobal::TagFall)) continue;
      check.Error(object, "EdgeCollider2D", "the drawn line is an edge collider and edges never touch each other "
                                            "(Box2D has no edge-to-edge contact): use a box or a polygon");
    }
    // What the physics layer would refuse when the level plays (a box too large to simulate, a
    // shape beyond the coordinate limit), reported here instead of at play.
    for (const engine::Collider2D* collider : object->GetComponents<engine::Collider2D>())
      if (std::string error = collider->GeometryError(); !error.empty()) check.Error(object, collider->TypeName(), error);
    // Looks through the components by interface, because an object of another class can claim the
    // Ground slot too. Other slots are not restricted here.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      const engine::Component* component = object->ComponentAt(i);
      const auto* custom = dynamic_cast<const ICustomObject*>(component);
      if (custom == nullptr || custom->_customType() != CustomType::Ground) continue;
      if (dynamic_cast<const GroundCustomObject*>(component) == nullptr)
        check.Error(object, component->TypeName() + "._customType",
                    "the Ground slot is only for ground pieces (GroundCustomObject): its kit shape cannot be applied here");
    }
  }
  if (!plane) check.Error(&root, "tag", "no drawing surface: nothing is tagged \"Plane\" with a sensor collider");
}

// What only play shows: the level built in a running scene with the host, and one frame of it. Any
// error the engine logs on the way (a shape it refuses, a mass of 0, a hinge to its own body) fails
// the check; so do solid bodies placed sinking into each other (the first step would shove them
// apart, and a crowd of them stalls the physics: that frame is then not run), and a drawing surface
// reaching out of the camera's view.
void CheckPlay(const std::string& path, const std::string& hostTemplate, std::vector<LevelCheckError>& errors) {
  // Created before the playground, so errors logged while the host and the level are built are
  // captured as well as those of the frame.
  engine::LogCapture log;
  LevelPlayground playground;
  // The host is built first and the level is loaded into it. If the host fails, the load is not
  // attempted, and one error covers both cases.
  if (!playground.Host().Build(hostTemplate) || !playground.Load(path)) {
    errors.push_back({path, {}, {}, "the level could not be built and played"});
  } else {
    const LevelData& level = *playground.Host().Level();
    FileCheck check(path, level.Owner(), errors);
    // The other body may belong to the host instead of the level. If the climb reaches the level's
    // root, the path is written relative to it; otherwise the object's full path is used.
    const auto where = [&check, &level](const engine::Collider2D& c) {
      for (const engine::GameObject* o = &c.Owner(); o != nullptr; o = o->Parent())
        if (o == &level.Owner()) return check.Path(c.Owner());
      return c.Owner().Path();
    };
    constexpr float kSinkingDepth = 0.05f;  // deeper than any resting contact
    constexpr std::size_t kReported = 10;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(playground.GetEngine());
    // The query stops at the limit, so a full result cannot tell 10 overlaps from 50. With 9
    // found, 9 errors are added; with 10, a further line says there may be more.
    const std::vector<engine::Penetration2D> sinking = world.Penetrations(kSinkingDepth, kReported);
    for (const engine::Penetration2D& p : sinking)
      check.Error(&p.a->Owner(), p.a->TypeName(),
                  engine::StrCat("sinks ", p.depth, " into ", where(*p.b),
                                 " at the start: the physics would shove them apart (at least one moves)"));
    if (sinking.size() == kReported)
      errors.push_back({path, {}, {}, engine::StrCat("and maybe more bodies sinking into each other; the first ",
                                                     kReported, " are named")});
    if (const engine::Camera* camera = playground.Host().Camera()) {
      // The camera gives its lower corner and its size, and the upper corner is the sum of the
      // two.
      const engine::Vec2 min = camera->ViewMin();
      const engine::Vec2 max = min + camera->ViewSize();
      // Leaves room for rounding when a surface is made exactly as large as the view. With a right
      // edge at 5, a surface reaching 5.0005 passes and one reaching 5.002 is reported.
      constexpr float kSlack = 1e-3f;
      for (engine::Collider2D* surface : level.Owner().GetComponentsInChildren<engine::Collider2D>(false)) {
        engine::Bounds2D b;
        // Surfaces for which the physics world gives no bounds are skipped, since there is nothing
        // to compare.
        if (!surface->Owner().CompareTag(TagsGlobal::TagPlane) || !world.Bounds(*surface, b)) continue;
        if (b.min.x < min.x - kSlack || b.min.y < min.y - kSlack || b.max.x > max.x + kSlack || b.max.y > max.y + kSlack)
          check.Error(&surface->Owner(), surface->TypeName(),
                      engine::StrCat("the drawing surface reaches out of the camera's view (", b.min.x, ", ", b.min.y,
                                     ") to (", b.max.x, ", ", b.max.y, ") beyond (", min.x, ", ", min.y, ") to (",
                                     max.x, ", ", max.y, "): a stroke would be drawn off the screen"));
      }
    }
    // Without this frame the log still holds what building the level produced, so the loop below
    // is useful in both cases.
    if (sinking.empty()) playground.Driver().RunFrame();
  }
  // Runs for a failed build too, so the general message above is followed by the logged reasons.
  // Warnings are ignored.
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.level == engine::LogLevel::Error)
      errors.push_back({path, {}, {}, "logged while the level was built and played for a frame: " + entry.message});
}

}  // namespace

LevelChecker::LevelChecker() = default;

LevelChecker::LevelChecker(Options options) : options_(std::move(options)) {}

std::vector<std::string> LevelChecker::ShippedLevels() {
  std::vector<std::string> files;
  // The level folder and the list file are resolved the same way, so the path comparison below can
  // recognise the list and leave it out.
  const std::filesystem::path directory = CharacterViewDataFile::Resolve("levels");
  const std::filesystem::path list = CharacterViewDataFile::Resolve(LevelListFile::kDefaultPath);
  std::error_code error;
  // With the error code overload, a folder that cannot be opened gives an empty result instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    // The name must be longer than the extension, so a file called just ".json" is not taken.
    // "one.json" is kept, while "one.solution.json" is dropped by the next test.
    const bool json = name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
    const bool solution = name.find(".solution.") != std::string::npos;
    if (entry.is_regular_file() && json && !solution && entry.path() != list) files.push_back(entry.path().string());
  }
  // The order of a directory walk is unspecified; sorting makes the order of the checks, and so of
  // the errors, repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// Uses one engine and one registry for the static checks of the whole list. Files are handled in
// the order given, which decides which of two levels with the same number is reported.
std::vector<LevelCheckError> LevelChecker::Check(const std::vector<std::string>& levelPaths) const {
  std::vector<LevelCheckError> errors;
  engine::Engine engine;
  engine::ComponentRegistry registry;
  LevelFile::RegisterComponents(registry);
  engine::TemplateLoader loader(engine, registry);
  engine::GameObject* holder = engine.CreateObject("Level check");
  // Switched off before anything is created under it, so the host and the levels are inspected
  // without being put in play.
  holder->SetActive(false);

  // Stays -1 when the host cannot be read, which makes CheckEffects skip its work instead of
  // blaming each level for the host's error.
  int effectCount = -1;
  bool hostBroken = true;
  const std::string hostPath = CharacterViewDataFile::Resolve(options_.hostTemplate);
  if (engine::TemplateResult<engine::GameObject*> host = loader.Instantiate(hostPath, holder); !host) {
    errors.push_back({host.Error().file, host.Error().objectPath, host.Error().field,
                      "the level host cannot be read (" + host.Error().reason + ")"});
  } else if (const ParticleHandler* effects = host.Value()->GetComponentInChildren<ParticleHandler>(true)) {
    effectCount = static_cast<int>(effects->particle.size());
    hostBroken = false;
  } else {
    // The host was read and has no effect player, so the count is known to be 0. hostBroken stays
    // true, which keeps the play check from repeating this error for each level.
    effectCount = 0;
    errors.push_back({hostPath, host.Value()->Name(), "ParticleHandler", "the level host has no effect player"});
  }

  std::map<int, std::string> numbers;
  for (const std::string& path : levelPaths) {
    // Remembered so that only errors added by this file decide whether it is played; earlier files
    // and the host do not count.
    const std::size_t errorsBefore = errors.size();
    engine::TemplateResult<LevelData*> loaded = LevelFile::InstantiateAsleep(loader, path, *holder);
    if (!loaded) {
      const engine::TemplateError& e = loaded.Error();
      errors.push_back({e.file, e.objectPath, e.field, e.reason});
      // There is no level to inspect, so the other checks, including the one for a solution, are
      // passed over for this file.
      continue;
    }
    LevelData& level = *loaded.Value();
    engine::GameObject& root = level.Owner();
    FileCheck check(path, root, errors);
    // emplace keeps the first path stored for a number. If three files share number 7, the second
    // and the third are each reported against the first.
    if (auto [it, fresh] = numbers.emplace(level.LevelNumber(), path); !fresh)
      check.Error(&root, "LevelData._levelnumber",
                  engine::StrCat("level number ", level.LevelNumber(), " is also the number of ", it->second));

    if (!(level._beforeFailDelay > 0 && level._beforeFailDelay <= kMaxBeforeFailDelaySeconds))
      check.Error(&root, "LevelData._beforeFailDelay",
                  engine::StrCat(level._beforeFailDelay, ": the countdowns last more than 0 and at most ",
                                 kMaxBeforeFailDelaySeconds, " seconds"));
    const std::vector<LineCreator*> creators = root.GetComponentsInChildren<LineCreator>(true);
    CheckLine(check, level, creators);
    CheckFallZone(check, root);
    CheckCharacters(check, level, effectCount);
    CheckInteractables(check, root, effectCount);
    CheckHazards(check, root);
    const LineCreator* creator = level._lineCreator.Get();
    CheckTree(check, root, creator != nullptr ? creator->_edgeCollider.Get() : nullptr);

    // From here on the level, its root, the creators and the FileCheck refer to destroyed objects.
    // What follows works with the path strings and the error list only.
    engine.DestroyImmediate(&root);
    // Played only when the file is otherwise sound: the build of a broken one repeats its errors.
    if (errors.size() == errorsBefore && !hostBroken) CheckPlay(path, hostPath, errors);

    // A solution file that exists is read and must parse even when solutions are not required; a
    // missing one is an error only if the option asks for it. This comes after the play check, so
    // a bad solution does not stop the level from being played.
    const std::string solutionPath = LevelSolution::PathFor(path);
    if (std::filesystem::exists(solutionPath)) {
      if (engine::TemplateResult<LevelSolution> solution = LevelSolution::Read(solutionPath); !solution)
        errors.push_back({solution.Error().file, {}, solution.Error().field, solution.Error().reason});
    } else if (options_.requireSolution) {
      errors.push_back({path, {}, {}, "no recorded solution (" + solutionPath + ")"});
    }
  }
  // Takes the host built under it away as well. The errors hold copied strings, so they remain
  // valid after the engine is gone.
  engine.DestroyImmediate(holder);
  return errors;
}

}  // namespace game
