#pragma once
// The kit's cloud key-value store: strings under string keys, brought in line with the cloud by a
// synchronisation. Completion callbacks run on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CloudKeyValueStore {
 public:
  virtual ~CloudKeyValueStore() = default;
  // onComplete receives whether the synchronisation succeeded; it may never be called.
  virtual void Synchronize(std::function<void(bool success)> onComplete) = 0;
  virtual void Synchronize() = 0;
  // None when the key holds nothing.
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace platform
