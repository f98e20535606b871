#include "game/level/LevelChecker.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/level/CharacterViewDataFile.h"
#include "tests/support/TempFolder.h"

namespace {

using game::LevelCheckError;

std::string Fixture(const std::string& name) { return std::string(INKGUARD_TEST_DATA_DIR) + "/levels/" + name; }

struct Expected {
  const char* file;    // fixture name
  const char* object;  // path from the level's root; "" for the file as a whole
  const char* field;
  const char* reason;  // a part of the reason
};

// Every kind of error the checker knows, each on a small broken fixture.
TEST(LevelCheckerTest, ReportsEachKindOfErrorWithFileObjectAndField) {
  engine::ResetAllStatics();
  engine::LogCapture quiet;
  const std::vector<std::string> files = {Fixture("broken.json"), Fixture("bare.json"), Fixture("nocreator.json"),
                                          Fixture("norootlevel.json"), Fixture("badfield.json"),
                                          Fixture("truncated.json"), Fixture("hazards.json")};
  // The fixtures' looks file lies beside them: they are the content folder here.
  game::CharacterViewDataFile::SetContentDir(INKGUARD_TEST_DATA_DIR);
  game::LevelChecker::Options options;
  options.hostTemplate = std::string(INKGUARD_CONTENT_DIR) + "/scenes/levelhost.json";
  const std::vector<LevelCheckError> errors = game::LevelChecker(options).Check(files);
  engine::ResetAllStatics();

  const std::vector<Expected> expected = {
      {"broken.json", "Broken/SecondArea", "LineCreator", "a second line creator"},
      {"broken.json", "Broken/DrawArea", "LineCreator._weightCap", "0.5 is below 1"},
      {"broken.json", "Broken/Line", "components", "no LineRenderer"},
      {"broken.json", "Broken/Line", "EdgeCollider2D.points", "must be empty"},
      {"broken.json", "Broken/SecondFallZone", "FallDamageObj", "a second fall zone"},
      {"broken.json", "Broken/FallZone", "isTrigger", "the fall zone must be solid"},
      {"broken.json", "Broken/Hero", "BaseCharacter.particles[0]", "effect id 7 is not one of the effect player's 5"},
      {"broken.json", "Broken/Hero", "BaseCharacter._charType", "no look for Melon"},
      {"broken.json", "Broken/Bully", "BaseCharacter.Rigidbody", "not set"},
      {"broken.json", "Broken/Bully", "BaseCharacter.particles", "needs a death effect"},
      {"broken.json", "Broken/Crate", "FallingProp.particles", "start effect"},
      {"broken.json", "Broken/Crate", "FallingProp._collider", "not set"},
      {"broken.json", "Broken/DrawArea", "isTrigger", "must be a sensor"},
      {"broken.json", "Broken/EdgeLedge", "tag", "\"ground\" is not a tag of the game"},
      {"broken.json", "Broken/EdgeLedge", "EdgeCollider2D", "no edge-to-edge contact"},
      {"broken.json", "Broken/EdgeLedge", "EdgeCollider2D", "whose tag does not stop a stroke"},
      {"broken.json", "Broken/EdgeLedge", "OtherCustomObject._customType", "only for ground pieces"},
      {"broken.json", "Broken", "tag", "no drawing surface"},
      {"broken.json", "Broken/Slab", "BoxCollider2D", "lies beyond the 10000-unit limit"},
      {"broken.solution.json", "", "stroke.points", "3 points or more"},
      {"bare.json", "Bare", "LevelData._levelnumber", "also the number of"},
      {"bare.json", "Bare/DrawArea", "LineCreator._lineObj", "tagged \"Line\""},
      {"bare.json", "Bare", "FallDamageObj", "no fall zone"},
      {"bare.json", "Bare", "LevelData._characters", "no character"},
      {"nocreator.json", "NoCreator", "LineCreator", "no line creator"},
      {"nocreator.json", "NoCreator/FallZone", "FallDamageObj._collider", "not set"},
      {"nocreator.json", "NoCreator", "LevelData._characterViewData", "not set"},
      {"norootlevel.json", "NotALevel", "components", "no LevelData"},
      {"badfield.json", "BadField", "LevelData._beforeFailDelay", "expected an integer"},
      {"truncated.json", "", "", "bad JSON"},
      {"hazards.json", "Hazards/Dud", "BombObject.particles", "the fuse (entry 0) and the blast (entry 1)"},
      {"hazards.json", "Hazards/Dud", "BombObject._explodeRadius", "0: the blast needs a radius above 0"},
      {"hazards.json", "Hazards/Dud", "BombObject._detonationTimeMilliseconds", "-5: a fuse is 0 ms or more"},
      {"hazards.json", "Hazards/Dud", "components", "never touched, so never lit"},
      {"hazards.json", "Hazards/StillPendulum", "PendulumObject._joint", "would not swing"},
      {"hazards.json", "Hazards/StillPendulum", "components", "needs its own Rigidbody2D"},
      {"hazards.json", "Hazards/StillPendulum", "PendulumObject._angleRange", "400: from 0 to 300 degrees"},
      {"hazards.json", "Hazards/StillPendulum", "PendulumObject._maxSpeed", "-1: a speed limit is 0 or more"},
      {"hazards.json", "Hazards/StillPendulum/Pose/Loose", "components", "needs a Rigidbody2D to be carried"},
      {"hazards.json", "Hazards/Rotor", "RotatedObject._joint", "could not hinge the line"},
      {"hazards.json", "Hazards/Rotor", "RotatedObject._objCollider", "no centre"},
      {"hazards.json", "Hazards/Rotor", "RotatedObject._radius", "0: the grab circle needs a radius above 0"},
      {"hazards.json", "Hazards/Rotor", "RotatedObject.maxMotorTorque", "-1: a motor's torque is 0 or more"},
      {"hazards.json", "Hazards/Rotor", "RotatedObject._spriteRenderer", "it must sit on a child"},
      {"hazards.json", "Hazards/PictureRotor/Picture", "components", "would join the line"},
      {"hazards.json", "Hazards/StillPendulum/Pose/Loose", "BoxCollider2D", "whose tag does not stop a stroke"},
      {"hazards.json", "Hazards/PictureRotor/Picture", "CircleCollider2D", "whose tag does not stop a stroke"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.file) + ": " + e.object + ": " + e.field);
    int found = 0;
    for (const LevelCheckError& error : errors) {
      const bool sameFile = error.file.size() >= std::string(e.file).size() &&
                            error.file.compare(error.file.size() - std::string(e.file).size(), std::string::npos,
                                               e.file) == 0 &&
                            error.file[error.file.size() - std::string(e.file).size() - 1] == '/';
      if (sameFile && error.object == e.object && error.field == e.field &&
          error.reason.find(e.reason) != std::string::npos)
        ++found;
    }
    EXPECT_EQ(found, 1);
  }
  std::string all;
  for (const LevelCheckError& error : errors) all += error.Message() + "\n";
  EXPECT_EQ(errors.size(), expected.size()) << all;
}

// A sound little level (sound.json) with one fault put in at a time: what play would refuse or choke
// on is refused before it. Children: 0 DrawArea, 1 Line, 2 FallZone, 3 Floor, 4 Bully, 5 Crate.
TEST(LevelCheckerTest, RefusesWhatPlayWouldChokeOn) {
  struct Case {
    const char* name;
    const char* pointer;  // where the fault goes in the file (a JSON pointer)
    const char* value;    // the JSON put there
    const char* object;   // the error's object; "" for the file as a whole
    const char* field;
    const char* reason;   // a part of the reason
    int copies = 1;        // how often the value is put in (appended ones only)
    bool nulFirst = false;  // the file starts with a NUL byte
  };
  const std::vector<Case> cases = {
      {"sound", "", "", "", "", ""},
      {"no sampling range", "/root/children/0/components/1/fields/_dotRange", "0", "Sound/DrawArea",
       "LineCreator._dotRange", "above 0 and at most 1"},
      {"a sampling range over 1", "/root/children/0/components/1/fields/_dotRange", "1.5", "Sound/DrawArea",
       "LineCreator._dotRange", "1.5: the sampling range"},
      {"no countdown", "/root/components/0/fields/_beforeFailDelay", "0", "Sound", "LevelData._beforeFailDelay",
       "more than 0 and at most 60"},
      {"a countdown over a minute", "/root/components/0/fields/_beforeFailDelay", "61", "Sound",
       "LevelData._beforeFailDelay", "61: the countdowns"},
      {"no hit points", "/root/children/4/components/2/fields/_hp", "0", "Sound/Bully", "BaseCharacter._hp",
       "more than 0 hit points"},
      {"a box of no size", "/root/children/5/components/1/fields/size", "[0, 0.7]", "Sound/Crate", "BoxCollider2D",
       "size (0, 0.7) must be positive and finite"},
      {"a degenerate polygon", "/root/children/3/components/0",
       R"({"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [2, 0]]}})", "Sound/Floor",
       "PolygonCollider2D", "all its points on one line"},
      {"a scale of 0", "/root/children/5/scale", "[0, 1]", "Sound/Crate", "BoxCollider2D",
       "makes a side shorter than"},
      {"a mass of 0", "/root/children/5/components/0/fields/mass", "0", "", "", "mass 0 must be a positive"},
      {"a hinge to its own body", "/root/children/5/components/-",
       R"({"type": "HingeJoint2D", "fields": {"connectedBody": {"ref": "crate"}}})", "", "",
       "its connected body is its own body"},
      {"crates placed inside each other", "/root/children/-",
       R"({"name": "Twin", "tag": "Object", "position": [1.2, -3.65], "components": [
           {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic"}},
           {"type": "BoxCollider2D", "fields": {"size": [0.7, 0.7]}}]})",
       "Sound/Crate", "BoxCollider2D", "into Sound/Twin at the start"},
      {"a drawing surface out of view", "/root/children/0/components/0/fields/size", "[5, 11]", "Sound/DrawArea",
       "BoxCollider2D", "reaches out of the camera's view"},
      {"a solid a stroke may enter", "/root/children/3/tag", R"("Untagged")", "Sound/Floor", "BoxCollider2D",
       "whose tag does not stop a stroke"},
      {"a friend that looks like the bully", "/root/children/-",
       R"({"id": "twin", "name": "Twin", "tag": "Character", "position": [2, -3.55], "components": [
           {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.9]}},
           {"type": "BaseCharacter", "fields": {"_charType": "Bully", "_isPositiveCharacter": true, "particles": [0],
                                                "Rigidbody": {"ref": "twin"}}}]})",
       "Sound/Bully", "BaseCharacter._charType", "looks like the protected Sound/Twin (the same kind, Bully)"},
      {"a box of 1e20", "/root/children/5/components/1/fields/size", "[1e20, 0.7]", "Sound/Crate",
       "BoxCollider2D.size", "beyond the 10000-unit limit"},
      {"a crate far away", "/root/children/5/position", "[20000, 0]", "Sound/Crate", "BoxCollider2D",
       "lies beyond the 10000-unit limit"},
      {"looks from outside content", "/root/components/0/fields/_characterViewData", R"("../../views.json")",
       "Sound", "LevelData._characterViewData", "would leave content/"},
      {"over a thousand bodies", "/root/children/-",
       R"({"name": "Pebble", "tag": "Object", "position": [0, 3], "components": [{"type": "Rigidbody2D"}]})",
       "Sound/(child 999)", "", "more than 1000 objects", 1001},
      {"a NUL first", "", "", "", "", "not a JSON text file: it starts with a NUL byte", 1, true},
  };
  testsupport::TempFolder temp;
  nlohmann::json sound;
  std::ifstream(Fixture("sound.json")) >> sound;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetAllStatics();
    engine::LogCapture quiet;
    nlohmann::json level = sound;
    if (*c.pointer != '\0') {
      const nlohmann::json::json_pointer at(c.pointer);
      const nlohmann::json value = nlohmann::json::parse(c.value);
      if (at.back() == "-") {
        for (int i = 0; i < c.copies; ++i) level[at.parent_pointer()].push_back(value);
      } else {
        level[at] = value;
      }
    }
    const std::string path = (temp.Path() / (std::string(c.name) + ".json")).string();
    testsupport::WriteFile(path, (c.nulFirst ? std::string(1, '\0') : std::string()) + level.dump());
    const std::vector<LevelCheckError> errors = game::LevelChecker().Check({path});
    std::string all;
    for (const LevelCheckError& error : errors) all += error.Message() + "\n";
    if (*c.reason == '\0') {
      EXPECT_TRUE(errors.empty()) << all;
      continue;
    }
    ASSERT_FALSE(errors.empty());
    const LevelCheckError& first = errors.front();
    EXPECT_EQ(first.file, path);
    EXPECT_EQ(first.object, c.object) << all;
    EXPECT_EQ(first.field, c.field) << all;
    EXPECT_NE(first.reason.find(c.reason), std::string::npos) << all;
  }
  engine::ResetAllStatics();
}

// Two kinds drawn with one picture are as hard to tell apart as one kind.
TEST(LevelCheckerTest, RefusesAFriendDrawnWithTheBullysPicture) {
  engine::ResetAllStatics();
  engine::LogCapture quiet;
  nlohmann::json level;
  std::ifstream(Fixture("sound.json")) >> level;
  level["root"]["components"][0]["fields"]["_characterViewData"] = "levels/views-twins.json";
  level["root"]["children"].push_back(nlohmann::json::parse(R"({"id": "twin", "name": "Twin", "tag": "Character",
      "position": [2, -3.55], "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.9]}},
        {"type": "BaseCharacter", "fields": {"_charType": "Melon", "_isPositiveCharacter": true, "particles": [0],
                                             "Rigidbody": {"ref": "twin"}}}]})"));
  testsupport::TempFolder temp;
  const std::string path = (temp.Path() / "twins.json").string();
  testsupport::WriteFile(path, level.dump());
  game::CharacterViewDataFile::SetContentDir(INKGUARD_TEST_DATA_DIR);
  game::LevelChecker::Options options;
  options.hostTemplate = std::string(INKGUARD_CONTENT_DIR) + "/scenes/levelhost.json";
  const std::vector<LevelCheckError> errors = game::LevelChecker(options).Check({path});
  engine::ResetAllStatics();
  std::string all;
  for (const LevelCheckError& error : errors) all += error.Message() + "\n";
  ASSERT_EQ(errors.size(), 1u) << all;
  EXPECT_EQ(errors[0].object, "Sound/Bully");
  EXPECT_NE(errors[0].reason.find("looks like the protected Sound/Twin (the same picture, "
                                  "art/characters/bully-normal.svg)"),
            std::string::npos)
      << all;
}

TEST(LevelCheckerTest, AMessageNamesFileObjectFieldAndReason) {
  const LevelCheckError error{"content/levels/level01.json", "Level01/Line", "EdgeCollider2D.points", "must be empty"};
  EXPECT_EQ(error.Message(), "content/levels/level01.json: Level01/Line: EdgeCollider2D.points: must be empty");
  const LevelCheckError whole{"x.json", "", "", "bad JSON"};
  EXPECT_EQ(whole.Message(), "x.json: bad JSON");
}

TEST(LevelCheckerTest, ASolutionIsRequiredOnlyWhenAsked) {
  engine::ResetAllStatics();
  engine::LogCapture quiet;
  game::LevelChecker::Options options;
  options.requireSolution = true;
  const std::vector<LevelCheckError> errors = game::LevelChecker(options).Check({Fixture("nocreator.json")});
  bool missing = false;
  for (const LevelCheckError& error : errors) missing = missing || error.reason.find("no recorded solution") == 0;
  EXPECT_TRUE(missing);
  for (const LevelCheckError& error : game::LevelChecker().Check({Fixture("nocreator.json")}))
    EXPECT_EQ(error.reason.find("no recorded solution"), std::string::npos);
}

}  // namespace
