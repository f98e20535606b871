#pragma once
// The object tags that drawing, damage and the hazards decide by. Compared as exact,
// case-sensitive strings ("line" matches nothing).

namespace game {

class TagsGlobal {
 public:
  static constexpr const char* TagLine = "Line";
  static constexpr const char* TagEnemy = "Enemy";  // carried by nothing, kept for old templates
  static constexpr const char* TagCharacter = "Character";
  static constexpr const char* TagPlane = "Plane";
  static constexpr const char* TagBall = "Ball";
  static constexpr const char* TagObject = "Object";
  static constexpr const char* TagGround = "Ground";
  static constexpr const char* TagFall = "Fall";
  static constexpr const char* TagInactive = "Inactive";
  static constexpr const char* TagBomb = "Bomb";
  static constexpr const char* TagTutor = "Tutor";

  // Every tag above, for checkers that refuse misspelt tags.
  static constexpr const char* All[] = {TagLine,   TagEnemy, TagCharacter, TagPlane, TagBall, TagObject,
                                        TagGround, TagFall,  TagInactive,  TagBomb,  TagTutor};
};

}  // namespace game
