#pragma once
// Base of everything the scene owns. Each object carries a life token; handles watch it, so a
// destroyed object reads as none through every handle that still names it.

#include <memory>

namespace engine {

class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace engine
