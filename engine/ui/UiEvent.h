#pragma once
// The event of a widget (a click, a new slider value): two listener lists, the ones authored with
// the scene and the ones added at run time. RemoveAllListeners clears only the run-time list, so
// what the scene wired stays wired.

#include <cstddef>

#include "engine/core/Event.h"

namespace engine::ui {

template <typename... Args>
class UiEvent {
 public:
  using ListenerType = Listener<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  // Run-time listeners.
  void AddListener(ListenerType listener) { runtime_.Add(std::move(listener)); }
  void RemoveListener(const ListenerType& listener) { runtime_.Remove(listener); }
  void RemoveAllListeners() { runtime_.Clear(); }
  std::size_t ListenerCount() const { return runtime_.Count(); }
  bool HasListener(const ListenerType& listener) const { return runtime_.Contains(listener); }

  // Listeners wired with the scene.
  void AddPersistentListener(ListenerType listener) { persistent_.Add(std::move(listener)); }
  std::size_t PersistentListenerCount() const { return persistent_.Count(); }

  // Authored listeners first, then the run-time ones, each list in the order it was built.
  void Invoke(Args... args) {
    persistent_.Raise(args...);
    runtime_.Raise(args...);
  }

 private:
  class List : public Event<Args...> {
   public:
    bool Contains(const ListenerType& listener) const { return this->ContainsKey(listener.Key()); }
  };
  List persistent_;
  List runtime_;
};

}  // namespace engine::ui
