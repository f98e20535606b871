#pragma once
// Routines: C++20 coroutine tasks on the frame loop.
//
// - A task starts at once and runs synchronously up to its first wait.
// - Awaiting a finished task continues without suspending.
// - A task whose Task object is dropped (started and not awaited) keeps running; when it ends
//   with an exception the failure is logged at error level and the loop goes on.
// - A failure inside an awaited task is rethrown into the awaiting routine.
//
// g++ 12 destroys some temporaries twice inside a co_await expression: awaitables have
// user-declared constructors, and values that cross a co_await are named locals. It also
// miscompiles a co_await inside an if condition (the routine resumes into garbage): write
//   const WaitResult result = co_await Delay(ms, token);
//   if (result == WaitResult::Cancelled) ...
// never `if (co_await ...)`.

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace engine {

namespace routine_detail {

// Tracks every live routine frame so that engine shutdown can free the suspended ones.
void RegisterFrame(void* promise);
void UnregisterFrame(void* promise);
bool ShuttingDown();
void ReportUnobservedFailure(std::exception_ptr failure);

struct PromiseBase {
  PromiseBase() { RegisterFrame(this); }
  ~PromiseBase() { UnregisterFrame(this); }
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { failure = std::current_exception(); }

  std::coroutine_handle<> continuation;
  std::exception_ptr failure;
  bool detached = false;  // the Task object is gone; the frame frees itself when it ends
  bool observed = false;  // someone awaited the result
  std::coroutine_handle<> self;
};

// Frames that nobody owns any more, freed at shutdown.
void DestroyDetachedFrames();
bool IsDetachedAndSuspended(void* promise);

template <typename Promise>
struct FinalAwaiter {
  FinalAwaiter() noexcept {}
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
    Promise& promise = handle.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.detached) {
      if (promise.failure) ReportUnobservedFailure(promise.failure);
      handle.destroy();
    }
    return std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

}  // namespace routine_detail

template <typename T = void>
class Task;

namespace routine_detail {

template <typename T>
struct Promise : PromiseBase {
  Task<T> get_return_object() noexcept;
  FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
  void return_value(T v) { value.emplace(std::move(v)); }
  std::optional<T> value;
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
};

}  // namespace routine_detail

template <typename T>
class Task {
 public:
  using promise_type = routine_detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Release(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }
  bool IsFaulted() const { return handle_ && handle_.done() && handle_.promise().failure; }

  // Lets the routine run on without an owner (same as dropping the Task).
  void Forget() { Release(); }

  class Awaiter {
   public:
    explicit Awaiter(Handle handle) : handle_(handle) {}
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle_.promise().continuation = awaiting; }
    T await_resume() {
      if (!handle_) {
        if constexpr (!std::is_void_v<T>) return T{};
        else return;
      }
      auto& promise = handle_.promise();
      promise.observed = true;
      if (promise.failure) std::rethrow_exception(promise.failure);
      if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
    }

   private:
    Handle handle_;
  };

  Awaiter operator co_await() const& noexcept { return Awaiter(handle_); }

 private:
  void Release() {
    if (!handle_) return;
    auto& promise = handle_.promise();
    if (handle_.done()) {
      if (promise.failure && !promise.observed) routine_detail::ReportUnobservedFailure(promise.failure);
      handle_.destroy();
    } else if (routine_detail::ShuttingDown()) {
      // The owner is being freed at shutdown: the routine can never resume.
      handle_.destroy();
    } else {
      promise.detached = true;
      promise.continuation = {};
    }
    handle_ = {};
  }

  Handle handle_;
};

namespace routine_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
  auto handle = std::coroutine_handle<Promise<T>>::from_promise(*this);
  self = handle;
  return Task<T>(handle);
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  auto handle = std::coroutine_handle<Promise<void>>::from_promise(*this);
  self = handle;
  return Task<void>(handle);
}

}  // namespace routine_detail

// A task that has already completed, for overrides that have nothing to wait for.
inline Task<void> CompletedTask() { co_return; }

}  // namespace engine
