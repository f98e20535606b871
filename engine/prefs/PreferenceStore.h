#pragma once
// Key-value preference store: integers and strings under string keys. A key holds one value of
// one kind; asking for the other kind answers the default.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Returns once every set so far is stored (or has failed to be); stores that write in the
  // background wait for their writer here. Called on pause and before the process ends.
  virtual void Flush() {}
};

// Kept in memory only: for tests and for a run whose data folder cannot be written.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int GetInt(std::string_view key, int defaultValue = 0) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
  }
  void SetInt(std::string_view key, int value) override { values_.insert_or_assign(std::string(key), value); }
  void SetString(std::string_view key, std::string_view value) override {
    values_.insert_or_assign(std::string(key), std::string(value));
  }

  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

 protected:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
