#pragma once
// Cancellation as a value: a source hands out tokens; a waiting delay given a token notices the
// cancel at its next poll and ends with WaitResult::Cancelled.

#include <memory>

namespace engine {

class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return state_ != nullptr && *state_; }
  bool CanBeCancelled() const { return state_ != nullptr; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const bool> state) : state_(std::move(state)) {}
  std::shared_ptr<const bool> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<bool>(false)) {}
  void Cancel() { *state_ = true; }
  bool IsCancellationRequested() const { return *state_; }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<bool> state_;
};

enum class WaitResult { Completed, Cancelled };

}  // namespace engine
