#pragma once
// Checks level files before they ship: what the game relies on but the template format cannot
// say. Each error names the file, the object (its path from the level's root) and the field:
//
// - level numbers unique across the files checked together;
// - one line creator, whose line object is tagged "Line" and carries a line renderer, a body and
//   an edge collider without points; a _weightCap of at least 1; a collider on the drawing area
//   so that drags reach it;
// - at least one drawing surface tagged "Plane" that is a sensor;
// - one fall zone, a solid collider tagged "Fall";
// - at least one character, each with a body and a death effect, and a look in the view data for
//   every character kind used;
// - effect ids inside the effect player's list (content/scenes/levelhost.json);
// - no edge collider on anything the drawn line must hit (Box2D has no edge-to-edge contact);
// - every collider's geometry buildable where it stands (sizes, points and positions within the
//   physics layer's limits);
// - tags spelt as the game spells them; the Ground slot only on ground pieces;
// - the hazards' own fields: a bomb's two effects, collider, blast radius and fuse; a pendulum's
//   hinge, body, angle range, speed limit and riders' bodies; a rotor's hinge, grab centre and
//   radius, torque, and a picture on a child of its own without colliders or bodies;
// - with requireSolution, a readable recorded solution beside each level.

#include <string>
#include <vector>

namespace game {

struct LevelCheckError {
  std::string file;
  std::string object;  // path from the level's root; empty for the file as a whole
  std::string field;
  std::string reason;

  // "content/levels/level01.json: Level01/Line: EdgeCollider2D.points: must be empty ..."
  std::string Message() const;
};

class LevelChecker {
 public:
  struct Options {
    std::string hostTemplate = "scenes/levelhost.json";  // where the effect player's list is
    bool requireSolution = false;
  };

  LevelChecker();
  explicit LevelChecker(Options options);

  // Checks the files one by one and their numbers together. Runs its own headless engine: call it
  // while no other engine runs.
  std::vector<LevelCheckError> Check(const std::vector<std::string>& levelPaths) const;

  // content/levels/*.json without the solutions and the level list, sorted by name.
  static std::vector<std::string> ShippedLevels();

 private:
  Options options_;
};

}  // namespace game
