/*
 * Supplies two components whose hooks write into one shared list, and a fixture that registers
 * them and creates files for the loader. Describe() ties the names used in the JSON to private
 * members, the loader fills those members, and the hooks then record what they hold, so a test
 * sees the order of the calls and whether the data was there in time. The list outlives a single
 * test, so the fixture empties it before each one.
 */
#pragma once
// Components, a scratch folder and a fixture shared by the template and scene tests.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace templatetest {

// Every hook that ran, in order, with what it saw.
inline std::vector<std::string>& Events() {
  // A static inside an inline function is one object for the whole program, so the components and
  // the test files that include this header share the same list.
  static std::vector<std::string> events;
  return events;
}

// The gap between the values matters: 3 lies between them but names no Mood, so a plain range
// check would wrongly accept it. It also makes the number of Angry differ from its position, 1.
enum class Mood { Calm = 0, Angry = 5 };

class TestCharacter : public engine::Component {
 public:
  // Being a member, this function may take the addresses of private fields, so they need not be
  // public to be loaded.
  static void Describe(engine::ComponentRegistry& registry) {
    registry.Register<TestCharacter>("TestCharacter")
        .Field("_hp", &TestCharacter::_hp)
        .Field("_friend", &TestCharacter::_friend);
  }
  void Awake() override {
    // An unset reference gives null and is recorded as "none". For a set one the friend's _hp is
    // written too, which shows whether the friend was already filled in, even if it wakes later.
    const TestCharacter* f = _friend.Get();
    Events().push_back(engine::StrCat("Awake ", Owner().Name(), " hp=", _hp, " friend=",
                                      f != nullptr ? engine::StrCat(f->Owner().Name(), "/", f->_hp) : "none"));
  }
  void OnEnable() override { Events().push_back("OnEnable " + Owner().Name()); }
  void OnDestroy() override { Events().push_back("OnDestroy " + Owner().Name()); }

  int Hp() const { return _hp; }
  const engine::Handle<TestCharacter>& Friend() const { return _friend; }

 private:
  int _hp = 3;
  engine::Handle<TestCharacter> _friend;
};

// Every field kind, kept private and registered from inside the class.
class TestLevel : public engine::Component {
 public:
  static void Describe(engine::ComponentRegistry& registry) {
    registry.RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    registry.Register<TestLevel>("TestLevel")
        .Field("_beforeFailDelay", &TestLevel::_beforeFailDelay)
        .Field("_count", &TestLevel::_count)
        .Field("_ratio", &TestLevel::_ratio)
        .Field("_hard", &TestLevel::_hard)
        .Field("_title", &TestLevel::_title)
        .Field("_mood", &TestLevel::_mood)
        .Field("_moods", &TestLevel::_moods)
        .Field("_tint", &TestLevel::_tint)
        .Field("_spawn", &TestLevel::_spawn)
        .Field("_offset", &TestLevel::_offset)
        .Field("_door", &TestLevel::_door)
        .Field("_nothing", &TestLevel::_nothing)
        .Field("_characters", &TestLevel::_characters)
        .Field("_range", [](TestLevel& level, engine::FieldReader& reader) {
          // One field of the file feeds two members. The pair is read into a local first, so a
          // failure leaves the level's range as it was: [2, 9] gives 2 and 9, [9, 2] is refused,
          // and equal ends are accepted.
          engine::Vec2 range;
          if (!reader.Read(range)) return false;
          if (range.x > range.y) return reader.Fail("the minimum is above the maximum");
          level._rangeMin = range.x;
          level._rangeMax = range.y;
          return true;
        });
  }
  void Awake() override {
    std::string names;
    // An empty handle still adds "none", so the list keeps its length and order in the recorded
    // text.
    for (const auto& c : _characters) names += (names.empty() ? "" : ",") + (c ? c->Owner().Name() : "none");
    Events().push_back(engine::StrCat("Awake ", Owner().Name(), " delay=", _beforeFailDelay, " characters=", names));
  }
  void OnEnable() override { Events().push_back("OnEnable " + Owner().Name()); }
  void OnDestroy() override { Events().push_back("OnDestroy " + Owner().Name()); }

  // Every field in one line, for comparing with what the file says.
  std::string Dump() const {
    using engine::StrCat;
    // Enums are written as numbers, so Calm and Angry together give "0,5".
    std::string moods;
    for (Mood m : _moods) moods += StrCat(moods.empty() ? "" : ",", static_cast<int>(m));
    const auto name = [](const engine::GameObject* o) { return o != nullptr ? o->Name() : std::string("none"); };
    std::string characters;
    for (const auto& c : _characters) characters += (characters.empty() ? "" : ",") + name(c ? &c->Owner() : nullptr);
    // Tests compare this text exactly, so a change to a label, the order or a separator has to be
    // made in their expected strings as well.
    return StrCat("delay=", _beforeFailDelay, " count=", _count, " ratio=", _ratio, " hard=", _hard, " title=", _title,
                  " mood=", static_cast<int>(_mood), " moods=", moods, " tint=", _tint.r, ",", _tint.g, ",", _tint.b,
                  ",", _tint.a, " spawn=", _spawn.x, ",", _spawn.y, " offset=", _offset.x, ",", _offset.y, ",",
                  _offset.z, " range=", _rangeMin, "..", _rangeMax, " door=", name(_door.Get()),
                  " nothing=", name(_nothing.Get()), " characters=", characters);
  }
  const std::vector<engine::Handle<TestCharacter>>& Characters() const { return _characters; }
  const engine::Handle<engine::GameObject>& Door() const { return _door; }

 private:
  // The default differs from the 5.5 that the level test expects, so a delay that was never read
  // is noticed.
  float _beforeFailDelay = 7.0f;
  int _count = 0;
  double _ratio = 0.0;
  bool _hard = false;
  std::string _title;
  Mood _mood = Mood::Calm;
  std::vector<Mood> _moods;
  engine::Color _tint;
  engine::Vec2 _spawn;
  engine::Vec3 _offset;
  // Both ends are set by the custom reader in Describe(), not by a direct field binding.
  float _rangeMin = 0.0f;
  float _rangeMax = 0.0f;
  engine::Handle<engine::GameObject> _door;
  engine::Handle<engine::GameObject> _nothing;
  std::vector<engine::Handle<TestCharacter>> _characters;
};

class TemplateFixture : public testsupport::EngineTest {
 protected:
  // Events of an earlier test in the same process may still be in the list, so it is cleared
  // before the types are registered.
  TemplateFixture() {
    Events().clear();
    TestCharacter::Describe(registry_);
    TestLevel::Describe(registry_);
  }

  // Returns the full path, which tests pass to the loader and compare with the file named in an
  // error. Writing the same name again changes the text behind an unchanged path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    testsupport::WriteFile(path, text);
    return path;
  }
  // Leads to the stored test data, whose folder is set by a macro at build time, and not to the
  // scratch folder that Write() uses.
  static std::string Fixture(const std::string& name) {
    return std::string(INKGUARD_TEST_DATA_DIR) + "/templates/" + name;
  }

  engine::ComponentRegistry registry_;
  testsupport::TempFolder folder_;
  // Refers into folder_, so it must stay declared after it: members are initialized in the order
  // of their declaration.
  const std::filesystem::path& dir_ = folder_.Path();
};

}  // namespace templatetest
