#pragma once
// Liveness-checked reference to a scene object or component. Get() answers nullptr once the
// target has been destroyed (at the end of the frame that asked for it), so a routine that holds a
// handle across a wait checks it before use instead of touching freed memory.

#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT(google-explicit-constructor): a handle is taken from a pointer freely
    if (target != nullptr) {
      life_ = static_cast<const Object*>(target)->LifeToken();
      target_ = target;
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }

  // Two handles are equal when they name the same live target, or are both none.
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::weak_ptr<const void> life_;
  T* target_ = nullptr;
};

}  // namespace engine
