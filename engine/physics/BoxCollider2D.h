#pragma once
// An axis-aligned box in the object's space (rotated and scaled with the object).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  std::string BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
