/*
 * Feeds small broken level files to the level checker and compares its reports with a table, so
 * that each expected error turns up exactly once and nothing else is reported. Further tests cover
 * how a report becomes one line of text and when the lack of a recorded solution counts as an
 * error. The checker leans on static state such as the content folder, so the tests that run it
 * reset all statics first.
 */
#include "game/level/LevelChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/level/CharacterViewDataFile.h"

namespace {

using game::LevelCheckError;

std::string Fixture(const std::string& name) { return std::string(INKGUARD_TEST_DATA_DIR) + "/levels/" + name; }

// A row matches an error when the file name ends the error's path, object and field are equal, and
// the reason contains the given text. The rest of a reason can be reworded without touching the
// table.
struct Expected {
  const char* file;    // fixture name
  const char* object;  // path from the level's root; "" for the file as a whole
  const char* field;
  const char* reason;  // a part of the reason
};

// Every kind of error the checker knows, each on a small broken fixture.
TEST(LevelCheckerTest, ReportsEachKindOfErrorWithFileObjectAndField) {
  // The content folder set below is static. This reset clears what earlier tests left, and the one
  // after the check keeps the fixture folder from leaking into later tests. The errors are held by
  // value and outlive it.
  engine::ResetAllStatics();
  engine::LogCapture quiet;
  // All files go through one call. A repeated level number shows only when levels are compared
  // with each other, and hazards.json placed after truncated.json shows that an unreadable file
  // does not stop the run.
  const std::vector<std::string> files = {Fixture("broken.json"), Fixture("bare.json"), Fixture("nocreator.json"),
                                          Fixture("norootlevel.json"), Fixture("badfield.json"),
                                          Fixture("truncated.json"), Fixture("hazards.json")};
  // The fixtures' looks file lies beside them: they are the content folder here.
  game::CharacterViewDataFile::SetContentDir(INKGUARD_TEST_DATA_DIR);
  game::LevelChecker::Options options;
  // The host scene comes from the real content folder, unlike the looks, which come from the test
  // data.
  options.hostTemplate = std::string(INKGUARD_CONTENT_DIR) + "/scenes/levelhost.json";
  const std::vector<LevelCheckError> errors = game::LevelChecker(options).Check(files);
  engine::ResetAllStatics();

  // One file can yield many errors, since the checker goes on after the first. The solution file
  // is not in the list above: the checker finds it by itself from broken.json.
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
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.file) + ": " + e.object + ": " + e.field);
    int found = 0;
    for (const LevelCheckError& error : errors) {
      // The path must end in the file name with a slash just before it. For "broken.json", a path
      // ending in "/levels/broken.json" matches, while one ending in "/unbroken.json" does not.
      const bool sameFile = error.file.size() >= std::string(e.file).size() &&
                            error.file.compare(error.file.size() - std::string(e.file).size(), std::string::npos,
                                               e.file) == 0 &&
                            error.file[error.file.size() - std::string(e.file).size() - 1] == '/';
      if (sameFile && error.object == e.object && error.field == e.field &&
          error.reason.find(e.reason) != std::string::npos)
        ++found;
    }
    // Zero means the error was not reported, and two or more mean it was reported repeatedly.
    EXPECT_EQ(found, 1);
  }
  std::string all;
  for (const LevelCheckError& error : errors) all += error.Message() + "\n";
  // The loop above cannot see errors that no row expects. Comparing the totals catches them, and
  // the joined messages then show which ones they are.
  EXPECT_EQ(errors.size(), expected.size()) << all;
}

TEST(LevelCheckerTest, AMessageNamesFileObjectFieldAndReason) {
  const LevelCheckError error{"content/levels/level01.json", "Level01/Line", "EdgeCollider2D.points", "must be empty"};
  EXPECT_EQ(error.Message(), "content/levels/level01.json: Level01/Line: EdgeCollider2D.points: must be empty");
  // An empty object or field drops out together with its separator, so no doubled colons remain.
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
  // A find result of 0 means that the reason starts with these words. One such error among the
  // fixture's others is enough.
  for (const LevelCheckError& error : errors) missing = missing || error.reason.find("no recorded solution") == 0;
  EXPECT_TRUE(missing);
  // The same fixture under default options. It still has errors of its own, such as the absent
  // line creator, so the loop has reports to look through, and none may mention a solution.
  for (const LevelCheckError& error : game::LevelChecker().Check({Fixture("nocreator.json")}))
    EXPECT_EQ(error.reason.find("no recorded solution"), std::string::npos);
}

}  // namespace
