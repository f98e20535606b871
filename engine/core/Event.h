#pragma once
// Static events and value-returning delegates in the style the game uses:
//   static inline engine::Event<bool> OnSetBlockerState;
//   OnSetBlockerState.Add(engine::Bind(this, &LoaderBlocker::SetState));
//   if (OnSetBlockerState.HasListeners()) OnSetBlockerState.Raise(true);
//
// - The same listener may be added twice; Remove takes one occurrence away.
// - Raise works on a snapshot, so listeners may add or remove listeners while it runs.
// - A listener that throws is logged at error level and the others still run.
// - A listener bound to a scene object is skipped once that object is destroyed.
// - Every event registers with StaticReset, so tests start with no listeners.

#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Object.h"

namespace engine {

// What makes two listeners "the same": the target object and the function bound to it.
struct ListenerKey {
  const void* target = nullptr;
  std::array<unsigned char, 32> function{};
  bool operator==(const ListenerKey&) const = default;
};

template <typename Signature>
class Listener;

template <typename R, typename... Args>
class Listener<R(Args...)> {
 public:
  Listener(ListenerKey key, std::function<R(Args...)> call, std::weak_ptr<const void> life = {},
           bool watchesLife = false)
      : key_(key), call_(std::move(call)), life_(std::move(life)), watchesLife_(watchesLife) {}

  // A free function or static member function.
  Listener(R (*function)(Args...)) : call_(function) {  // NOLINT(google-explicit-constructor)
    static_assert(sizeof(function) <= sizeof(ListenerKey::function));
    std::memcpy(key_.function.data(), &function, sizeof(function));
  }

  const ListenerKey& Key() const { return key_; }
  bool IsExpired() const { return watchesLife_ && life_.expired(); }
  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

 private:
  ListenerKey key_;
  std::function<R(Args...)> call_;
  std::weak_ptr<const void> life_;
  bool watchesLife_ = false;
};

// Binds a member function to an object. For scene objects and components the listener watches
// the object's life and is skipped once it is destroyed.
template <typename T, typename R, typename... Args>
Listener<R(Args...)> Bind(T* target, R (T::*method)(Args...)) {
  ListenerKey key;
  key.target = target;
  static_assert(sizeof(method) <= sizeof(key.function));
  std::memcpy(key.function.data(), &method, sizeof(method));
  std::function<R(Args...)> call = [target, method](Args... args) -> R {
    return (target->*method)(std::forward<Args>(args)...);
  };
  if constexpr (std::is_base_of_v<Object, T>) {
    return Listener<R(Args...)>(key, std::move(call), static_cast<const Object*>(target)->LifeToken(), true);
  } else {
    return Listener<R(Args...)>(key, std::move(call));
  }
}

// A lambda or other callable under an explicit identity (owner plus a small id), so that it can be
// removed again with the same owner and id.
template <typename Signature, typename F>
Listener<Signature> BindCallable(const void* owner, unsigned id, F&& callable) {
  ListenerKey key;
  key.target = owner;
  std::memcpy(key.function.data(), &id, sizeof(id));
  return Listener<Signature>(key, std::function<Signature>(std::forward<F>(callable)));
}

namespace event_detail {

inline void LogListenerFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::Error(std::string("Event listener failed: ") + e.what());
  } catch (...) {
    Log::Error("Event listener failed with an unknown error");
  }
}

template <typename R, typename... Args>
class ListenerList {
 public:
  using ListenerType = Listener<R(Args...)>;

  ListenerList() : resetId_(StaticReset::Register([this] { listeners_.clear(); })) {}
  ~ListenerList() { StaticReset::Unregister(resetId_); }
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  void Add(ListenerType listener) { listeners_.push_back(std::move(listener)); }
  // Takes away the last occurrence of that listener, as delegates do.
  void Remove(const ListenerType& listener) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (it->Key() == listener.Key()) {
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }
  bool HasListeners() const {
    for (const auto& l : listeners_)
      if (!l.IsExpired()) return true;
    return false;
  }
  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }
  bool ContainsKey(const ListenerKey& key) const {
    for (const auto& l : listeners_)
      if (l.Key() == key) return true;
    return false;
  }

 protected:
  std::vector<ListenerType> Snapshot() {
    std::erase_if(listeners_, [](const ListenerType& l) { return l.IsExpired(); });
    return listeners_;
  }

 private:
  std::vector<ListenerType> listeners_;
  StaticReset::Id resetId_;
};

}  // namespace event_detail

template <typename... Args>
class Event : public event_detail::ListenerList<void, Args...> {
 public:
  void Raise(Args... args) {
    for (const auto& listener : this->Snapshot()) {
      if (listener.IsExpired()) continue;
      try {
        listener(args...);
      } catch (...) {
        event_detail::LogListenerFailure(std::current_exception());
      }
    }
  }
};

template <typename Signature>
class Delegate;

// A value-returning delegate: Invoke answers with the last listener's result, or nothing when no
// listener answered.
template <typename R, typename... Args>
class Delegate<R(Args...)> : public event_detail::ListenerList<R, Args...> {
 public:
  bool HasListener() const { return this->HasListeners(); }
  std::optional<R> Invoke(Args... args) {
    std::optional<R> result;
    for (const auto& listener : this->Snapshot()) {
      if (listener.IsExpired()) continue;
      try {
        result = listener(args...);
      } catch (...) {
        event_detail::LogListenerFailure(std::current_exception());
      }
    }
    return result;
  }
};

}  // namespace engine
