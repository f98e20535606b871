/*
 * Turns JSON templates and scenes into object trees and checks both outcomes: a good file gives a
 * tree with its fields, references and hook order right, while a bad one gives an error that names
 * the place and leaves the scene as it was. A test writes a file into the scratch folder or picks
 * a stored one, passes its path to the loader and compares the result with the file's text. Hooks
 * leave their traces in the shared Events() list, which shows what woke and in what order. The
 * loader keeps parsed files by path, so tests that loop over cases give each case a file name of
 * its own.
 */
#include "engine/templates/TemplateLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/templates/TemplateTestSupport.h"

using namespace engine;
using templatetest::Events;
using templatetest::TestCharacter;
using templatetest::TestLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TemplateLoaderTest : public templatetest::TemplateFixture {
 protected:
  // Members of a derived class are built after the base class, so registry_ already knows
  // TestCharacter and TestLevel when the loader receives it.
  TemplateLoader loader_{Eng(), registry_};
};

TEST_F(TemplateLoaderTest, InstantiatesTreeUnderParentWithEveryFieldFilled) {
  GameObject* parent = Eng().CreateObject("Levels");
  // The offset separates local from world position: the level's world position (11, 2, 0) checked
  // below is this (10, 0, 0) plus a local (1, 2, 0).
  parent->GetTransform().SetLocalPosition({10, 0});

  auto result = loader_.Instantiate(Fixture("level.json"), parent);
  ASSERT_TRUE(result.Ok()) << result.Error().Message();
  GameObject* level = result.Value();

  // This has to stop the test on failure, since Child(0) on the next line needs a child to exist.
  ASSERT_EQ(parent->ChildCount(), 1u);
  EXPECT_EQ(parent->Child(0), level);
  EXPECT_EQ(Eng().RootCount(), 1u);  // nothing of the build is left at the scene root
  EXPECT_EQ(level->Tag(), "Level");
  EXPECT_EQ(level->GetTransform().Position(), Vec3(11, 2, 0));

  GameObject* door = level->FindChild("Door");
  GameObject* hero = level->FindChild("Characters/Hero");
  GameObject* villain = level->FindChild("Characters/Villain");
  // Stops here if a path finds nothing, because the checks below dereference these pointers.
  ASSERT_TRUE(door && hero && villain);
  EXPECT_FALSE(door->ActiveSelf());
  EXPECT_EQ(door->GetTransform().LocalRotation(), 90.0f);
  EXPECT_EQ(door->GetTransform().LocalScale(), Vec3(2, 3, 1));
  EXPECT_EQ(hero->Tag(), GameObject::kUntagged);
  EXPECT_EQ(villain->Tag(), "Enemy");
  EXPECT_FALSE(villain->GetComponent<TestCharacter>()->Enabled());

  const auto* data = level->GetComponent<TestLevel>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->TypeName(), "TestLevel");
  // One comparison covers the whole component. Enums appear as their numbers, so Angry is 5, and
  // the delay of 5.5 differs from the member's default of 7, which means a field that was skipped
  // would show up here.
  EXPECT_EQ(data->Dump(),
            "delay=5.5 count=-3 ratio=0.25 hard=1 title=Bridge mood=5 moods=0,5 tint=1,0.5,0,1 spawn=3,4 "
            "offset=1,2,3 range=2..9 door=Door nothing=none characters=Hero,Villain");
  EXPECT_EQ(data->Door().Get(), door);
  // The size is asserted first because the next lines index the list without a bounds check.
  ASSERT_EQ(data->Characters().size(), 2u);
  EXPECT_EQ(data->Characters()[0].Get(), hero->GetComponent<TestCharacter>());
  EXPECT_EQ(data->Characters()[1].Get(), villain->GetComponent<TestCharacter>());
  // A reference to an object later in the file resolves too.
  EXPECT_EQ(hero->GetComponent<TestCharacter>()->Friend().Get(), villain->GetComponent<TestCharacter>());

  // Depth first, every field already in place, even the fields of objects not yet awake; the
  // disabled Villain wakes but is not enabled.
  EXPECT_THAT(Events(),
              ElementsAre("Awake Level delay=5.5 characters=Hero,Villain", "OnEnable Level",
                          "Awake Hero hp=3 friend=Villain/1", "OnEnable Hero", "Awake Villain hp=1 friend=none"));
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

TEST_F(TemplateLoaderTest, InstantiatingTwiceGivesIndependentTreesFromOneParse) {
  // Hero refers to an id that is declared after it, so the reference can be resolved only once the
  // objects that follow are known.
  const std::string path = Write("level.json", R"j({"format": 1, "root": {"name": "Level", "children": [
      {"name": "Hero", "id": "hero", "components": [{"type": "TestCharacter", "fields": {"_friend": {"ref": "pal"}}}]},
      {"name": "Pal", "id": "pal", "components": [{"type": "TestCharacter"}]}]}})j");
  auto first = loader_.Instantiate(path);
  ASSERT_TRUE(first.Ok()) << first.Error().Message();
  // The second instance comes from the parsed copy, not from the file.
  std::filesystem::remove(path);
  auto second = loader_.Instantiate(path);
  ASSERT_TRUE(second.Ok()) << second.Error().Message();
  // Still one entry after two instances: the same path maps to the same parsed file.
  EXPECT_EQ(loader_.Cache().Size(), 1u);

  ASSERT_NE(first.Value(), second.Value());
  EXPECT_EQ(Eng().RootCount(), 2u);
  // Each Hero must point at the Pal of its own tree. A reference resolved once and shared by both
  // instances would fail for one of them.
  for (GameObject* level : {first.Value(), second.Value()}) {
    auto* hero = level->FindChild("Hero")->GetComponent<TestCharacter>();
    EXPECT_EQ(hero->Friend().Get(), level->FindChild("Pal")->GetComponent<TestCharacter>());
  }
  // Destroying one leaves the other whole.
  Eng().Destroy(first.Value());
  // The roots are counted after a frame has run, so that the destruction has taken effect by then.
  Driver().RunFrame();
  ASSERT_EQ(Eng().RootCount(), 1u);
  EXPECT_TRUE(second.Value()->FindChild("Hero")->GetComponent<TestCharacter>()->Friend());
}

TEST_F(TemplateLoaderTest, TreeUnderAnInactiveParentWakesWhenTheParentIsActivated) {
  GameObject* panel = Eng().CreateObject("Panel");
  // The panel is switched off before the load, so the new tree is inactive in the hierarchy from
  // the start and no hook may run until the panel is activated.
  panel->SetActive(false);
  auto result = loader_.Instantiate(Fixture("level.json"), panel);
  ASSERT_TRUE(result.Ok()) << result.Error().Message();
  EXPECT_TRUE(Events().empty());
  panel->SetActive(true);
  // The same five hooks as for an active parent: three Awake calls and two OnEnable calls, since
  // the disabled Villain gets no OnEnable.
  EXPECT_EQ(Events().size(), 5u);
}

// A level whose third object ("Level/Bombs/Bomb (2)") carries the fault; the objects before it
// have components whose hooks must never run.
std::string LevelWithBomb(const std::string& bomb) {
  // The j delimiter is needed here: "Bomb (1)" contains a closing parenthesis followed by a quote,
  // which would end a plain raw string in the middle of the text. The bomb text is inserted as the
  // last child of Bombs, after a sibling that owns the id bomb1.
  return R"j({"format": 1, "root": {"name": "Level", "components": [{"type": "TestLevel"}], "children": [
    {"name": "Hero", "id": "hero", "components": [{"type": "TestCharacter", "fields": {"_hp": 2}}]},
    {"name": "Bombs", "children": [
      {"name": "Bomb (1)", "id": "bomb1", "components": [{"type": "TestCharacter"}]},
      )j" +
         bomb + "]}]}}";
}

// Takes the inside of a "fields" object without its braces, for example "_count": 2.5, and puts it
// on a TestLevel component. The object has no id, so cases that need one write out the whole
// object themselves.
std::string BombWithFields(const std::string& fields) {
  return R"j({"name": "Bomb (2)", "components": [{"type": "TestLevel", "fields": {)j" + fields + "}}]}";
}

// One broken file and the error expected for it. The field is written as the loader reports it: a
// key of the object, an indexed component, or the component type and field with an index for a
// list element, as in TestLevel._moods[1]. The reason is matched as a part of the real one, so it
// may be shortened.
struct ErrorCase {
  const char* label;
  std::string text;
  std::string objectPath;
  std::string field;
  std::string reason;
};

// Builds the table at run time because many texts are put together from the helpers above. Faults
// inside an object expect that object's path, while faults of the file as a whole, such as its
// size, nesting or syntax, expect neither path nor field, even where the text causing them sits
// inside the bomb.
std::vector<ErrorCase> ErrorCases() {
  const std::string bombPath = "Level/Bombs/Bomb (2)";
  std::string deep = "0";
  // Each pass adds one pair of brackets, so the value alone is 80 arrays deep, past the limit of
  // 64 whatever surrounds it.
  for (int i = 0; i < 80; ++i) deep = "[" + deep + "]";
  // A valid file just over the 4 MiB cap.
  const std::string huge = LevelWithBomb(BombWithFields(R"j("_title": ")j" + std::string(4 << 20, 'x') + "\""));
  // Several cases sit right at a limit. The two integers are one above 2147483647 and one below
  // -2147483648. The title in the oversized file has 4 << 20 = 4194304 characters, so the JSON
  // around it is enough to pass the limit. In the bad JSON the third line has two spaces, the name
  // and its value up to column 17, a valid comma at 18 and the faulty one at 19. Child and element
  // indices count from zero, so the nameless object after "Bomb (1)" is (child 1).
  return {
      {"unknown component", LevelWithBomb(R"j({"name": "Bomb (2)", "components": [{"type": "Bmob"}]})j"), bombPath,
       "components[0]", "unknown component type \"Bmob\""},
      {"unknown field", LevelWithBomb(BombWithFields(R"j("_beforeFailDelai": 3)j")), bombPath,
       "TestLevel._beforeFailDelai", "unknown field (TestLevel has _beforeFailDelay"},
      {"wrong field type", LevelWithBomb(BombWithFields(R"j("_beforeFailDelay": "soon")j")), bombPath,
       "TestLevel._beforeFailDelay", "expected a number, got a string"},
      {"fraction for an int", LevelWithBomb(BombWithFields(R"j("_count": 2.5)j")), bombPath, "TestLevel._count",
       "expected an integer, got the number 2.5"},
      {"int over 32 bits", LevelWithBomb(BombWithFields(R"j("_count": 2147483648)j")), bombPath, "TestLevel._count",
       "2147483648 is out of range for a 32-bit integer"},
      {"int under 32 bits", LevelWithBomb(BombWithFields(R"j("_count": -2147483649)j")), bombPath, "TestLevel._count",
       "-2147483649 is out of range for a 32-bit integer"},
      {"unknown enum name", LevelWithBomb(BombWithFields(R"j("_mood": "Grumpy")j")), bombPath, "TestLevel._mood",
       "\"Grumpy\" is not a Mood"},
      {"unknown enum value", LevelWithBomb(BombWithFields(R"j("_moods": ["Calm", 3])j")), bombPath,
       "TestLevel._moods[1]", "3 is not a value of Mood"},
      {"color over 1", LevelWithBomb(BombWithFields(R"j("_tint": [255, 0, 0])j")), bombPath, "TestLevel._tint",
       "color components go from 0 to 1"},
      {"short vector", LevelWithBomb(BombWithFields(R"j("_offset": [1])j")), bombPath, "TestLevel._offset",
       "expected [x, y] or [x, y, z], got an array of 1"},
      {"custom reader refuses", LevelWithBomb(BombWithFields(R"j("_range": [9, 2])j")), bombPath, "TestLevel._range",
       "the minimum is above the maximum"},
      {"dangling reference", LevelWithBomb(BombWithFields(R"j("_door": {"ref": "door"})j")), bombPath,
       "TestLevel._door", "dangling reference: no object has the id \"door\""},
      {"dangling reference in a list",
       LevelWithBomb(BombWithFields(R"j("_characters": [{"ref": "hero"}, {"ref": "x"}])j")), bombPath,
       "TestLevel._characters[1]", "dangling reference: no object has the id \"x\""},
      {"reference to an object without the component", LevelWithBomb(R"j({"name": "Bomb (2)", "id": "bomb2",
                         "components": [{"type": "TestLevel", "fields": {"_characters": [{"ref": "bomb2"}]}}]})j"),
       bombPath, "TestLevel._characters[0]", "\"bomb2\" has no TestCharacter"},
      {"reference naming an unknown component",
       LevelWithBomb(BombWithFields(R"j("_characters": [{"ref": "hero", "component": "Hero"}])j")), bombPath,
       "TestLevel._characters[0]", "unknown component type \"Hero\" in a reference"},
      {"reference naming a component of another type",
       LevelWithBomb(R"j({"name": "Bomb (2)", "id": "bomb2", "components": [{"type": "TestLevel",
                         "fields": {"_characters": [{"ref": "bomb2", "component": "TestLevel"}]}}]})j"),
       bombPath, "TestLevel._characters[0]", "the TestLevel on \"bomb2\" is not a TestCharacter"},
      {"duplicate id", LevelWithBomb(R"j({"name": "Bomb (2)", "id": "bomb1"})j"), bombPath, "id",
       "duplicate id \"bomb1\", already used by Level/Bombs/Bomb (1)"},
      {"wrong type of an object key", LevelWithBomb(R"j({"name": "Bomb (2)", "position": [0, "up"]})j"), bombPath,
       "position[1]", "expected a number, got a string"},
      {"unknown object key", LevelWithBomb(R"j({"name": "Bomb (2)", "positon": [0, 1]})j"), bombPath, "positon",
       "unknown key"},
      {"object without a name", LevelWithBomb(R"j({"id": "bomb2"})j"), "Level/Bombs/(child 1)", "name", "missing"},
      {"kept across loads inside a template", LevelWithBomb(R"j({"name": "Bomb (2)", "keepAcrossLoads": true})j"),
       bombPath, "keepAcrossLoads", "only the root objects of a scene can be kept across loads"},
      {"scene file instantiated as a template", R"j({"format": 1, "objects": []})j", "", "objects",
       "this is a scene file"},
      {"unsupported format", R"j({"format": 2, "root": {"name": "Level"}})j", "", "format", "unsupported format 2"},
      {"oversized file", huge, "", "", "file is larger than the 4194304-byte limit"},
      {"nested too deep", LevelWithBomb(BombWithFields(R"j("_moods": )j" + deep)), "", "",
       "nested deeper than 64 levels"},
      {"bad JSON", "{\"format\": 1,\n \"root\": {\n  \"name\": \"Level\",,\n}}", "", "",
       "bad JSON at line 3, column 19: syntax error"},
      {"key given twice", R"j({"format": 1, "root": {"name": "Level", "name": "Other"}})j", "", "",
       "key \"name\" appears twice in one object"},
  };
}

TEST_F(TemplateLoaderTest, ErrorsNameFileObjectAndFieldAndLeaveTheSceneUnchanged) {
  GameObject* parent = Eng().CreateObject("Levels");
  // With this second root the expected count is 2: an object left over at the scene root would
  // make it 3, and a root removed by mistake would make it 1.
  Eng().CreateObject("Other root");
  int index = 0;
  for (const ErrorCase& c : ErrorCases()) {
    SCOPED_TRACE(c.label);
    // The event list and the log carry over from one pass to the next, so both are emptied to keep
    // an earlier case from satisfying or spoiling this one.
    Events().clear();
    log_.Clear();
    // The running index gives each case a new path, so the result cannot come from a file parsed
    // for an earlier case.
    const std::string path = Write(StrCat("case", index++, ".json"), c.text);

    auto result = loader_.Instantiate(path, parent);
    ASSERT_FALSE(result.Ok());
    const TemplateError& error = result.Error();
    EXPECT_EQ(error.file, path);
    EXPECT_EQ(error.objectPath, c.objectPath);
    EXPECT_EQ(error.field, c.field);
    EXPECT_THAT(error.reason, HasSubstr(c.reason));
    // The message must contain every part by itself, since it is also the text that the log is
    // searched for below.
    for (const std::string& part : {path, c.objectPath, c.field, c.reason})
      EXPECT_THAT(error.Message(), HasSubstr(part));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, error.Message())) << log_.Dump();

    EXPECT_EQ(Eng().RootCount(), 2u);
    EXPECT_EQ(parent->ChildCount(), 0u);
    // These searches go through the engine instead of the parent, so they also find components on
    // objects left somewhere else.
    EXPECT_TRUE(Eng().FindComponents<TestLevel>(true).empty());
    EXPECT_TRUE(Eng().FindComponents<TestCharacter>(true).empty());
    // OnDestroy is recorded as well, so an empty list means that neither building nor undoing the
    // build ran a hook.
    EXPECT_THAT(Events(), ElementsAre());
  }
}

TEST_F(TemplateLoaderTest, FailedReadsAreNotCachedSoAFixedFileLoads) {
  // The same path goes through three states in turn: absent, cut off in the middle of the JSON,
  // and valid. A remembered failure from either of the first two would break the last load.
  const std::string path = (dir_ / "later.json").string();
  auto missing = loader_.Instantiate(path);
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error().reason, "file not found");
  Write("later.json", "{\"format\": 1, \"root\": {\"name\": \"Level\"");
  EXPECT_THAT(loader_.Instantiate(path).Error().reason, HasSubstr("bad JSON"));
  EXPECT_EQ(loader_.Cache().Size(), 0u);

  Write("later.json", R"j({"format": 1, "root": {"name": "Level"}})j");
  auto fixed = loader_.Instantiate(path);
  ASSERT_TRUE(fixed.Ok()) << fixed.Error().Message();
  EXPECT_EQ(fixed.Value()->Name(), "Level");
  // The single root is the loaded Level; the two failed attempts left none behind.
  EXPECT_EQ(Eng().RootCount(), 1u);
}

// An object built from another template file: that file's root in its place, with ids of its own,
// under the object's name, pose and flags, with the object's components and children added; their
// fields refer to the outer file.
TEST_F(TemplateLoaderTest, AnObjectMayBeBuiltFromAnotherTemplateFile) {
  // Must come before the load: the inner names such as hero.json are relative and are looked up
  // under this folder.
  loader_.SetContentDir(dir_.string());
  // The id "me" is also used by Villain in the outer file. The clash is deliberate: it must
  // neither count as a duplicate nor mix up the references of the two files.
  Write("hero.json", R"j({"format": 1, "root": {"name": "Hero", "id": "me", "tag": "Character",
      "position": [1, 1], "components": [{"type": "TestCharacter", "fields": {"_hp": 7, "_friend": {"ref": "me"}}}],
      "children": [{"name": "Hat"}]}})j");
  const std::string outer = Write("scene.json", R"j({"format": 1, "objects": [
      {"name": "Villain", "id": "me", "components": [{"type": "TestCharacter"}]},
      {"template": "hero.json", "name": "Hero2", "id": "hero", "position": [4, 5], "active": false},
      {"template": "hero.json", "components": [{"type": "TestLevel", "fields": {"_characters": [{"ref": "hero"}, {"ref": "me"}]}}],
       "children": [{"name": "Cape"}]}]})j");
  auto result = loader_.LoadScene(outer);
  ASSERT_TRUE(result.Ok()) << result.Error().Message();
  // The roots come back in file order, which the three lookups below rely on.
  ASSERT_EQ(result.Value().size(), 3u);
  GameObject* villain = result.Value()[0];
  GameObject* renamed = result.Value()[1];
  GameObject* plain = result.Value()[2];

  // Name, position and active flag are given in the outer file and replace those of the template,
  // while the tag is not given there and stays "Character".
  EXPECT_EQ(renamed->Name(), "Hero2");
  EXPECT_EQ(renamed->Tag(), "Character");
  EXPECT_EQ(renamed->GetTransform().LocalPosition(), Vec3(4, 5, 0));
  EXPECT_FALSE(renamed->ActiveSelf());
  ASSERT_NE(renamed->FindChild("Hat"), nullptr);
  // Inside the template its own id names its own root, not the outer file's object of that id.
  EXPECT_EQ(renamed->GetComponent<TestCharacter>()->Friend().Get(), renamed->GetComponent<TestCharacter>());
  EXPECT_EQ(renamed->GetComponent<TestCharacter>()->Hp(), 7);

  // This object gives no name or position, so the template's "Hero" and (1, 1) remain.
  EXPECT_EQ(plain->Name(), "Hero");
  EXPECT_EQ(plain->GetTransform().LocalPosition(), Vec3(1, 1, 0));
  // The template's own Hat comes first and the added Cape follows at index 1.
  ASSERT_EQ(plain->ChildCount(), 2u);
  EXPECT_EQ(plain->Child(1)->Name(), "Cape");
  const auto* added = plain->GetComponent<TestLevel>();
  ASSERT_NE(added, nullptr);
  // References written in the outer file use the outer ids, so "me" means Villain here, although
  // the root of the template this object is built from has the same id.
  EXPECT_EQ(added->Characters()[0].Get(), renamed->GetComponent<TestCharacter>());
  EXPECT_EQ(added->Characters()[1].Get(), villain->GetComponent<TestCharacter>());
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

// The path is checked as every path a data file names: under the content folder, or refused with
// the outer file's object and field.
TEST_F(TemplateLoaderTest, ABadInnerTemplateIsNamedAndNothingIsBuilt) {
  loader_.SetContentDir(dir_.string());
  const std::string broken = Write("broken.json", R"j({"format": 1, "root": {"name": "Hero",
      "components": [{"type": "TestCharacter", "fields": {"_hp": "lots"}}]}})j");
  // The file names itself as its own root, so expansion would never end without the depth limit of
  // 8 that the case expects.
  const std::string loops = Write("loop.json", R"j({"format": 1, "root": {"template": "loop.json"}})j");
  // An empty file member stands for the outer file, whose path is not known until the loop writes
  // it.
  const struct {
    std::string label, templatePath, file, reason;
  } cases[] = {
      {"a bad field inside", "broken.json", broken, "expected an integer"},
      {"a missing file", "none.json", (dir_ / "none.json").string(), "file not found"},
      {"a file that holds itself", "loop.json", loops, "nested deeper than 8"},
      {"an empty path", "", "", "the path is empty"},
      {"an absolute path", broken, "", "an absolute path"},
      {"a path that climbs out", "../broken.json", "", "would leave content/"},
  };
  Eng().CreateObject("Other root");
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string outer = Write(StrCat("outer", index++, ".json"),
                                    StrCat(R"j({"format": 1, "root": {"name": "Level", "children": [{"template": ")j",
                                           c.templatePath, R"j("}]}})j"));
    auto result = loader_.Instantiate(outer);
    ASSERT_FALSE(result.Ok());
    // The blame depends on where the fault lies. A path that is refused is the outer file's
    // mistake, while a path that is accepted but leads to a missing, broken or self-nesting file
    // names that inner file.
    EXPECT_EQ(result.Error().file, c.file.empty() ? outer : c.file);
    EXPECT_THAT(result.Error().reason, HasSubstr(c.reason));
    EXPECT_EQ(Eng().RootCount(), 1u);
    EXPECT_TRUE(Eng().FindComponents<TestCharacter>(true).empty());
  }
}

}  // namespace
