#pragma once
// What went wrong while reading a template or scene file, and the result type its readers return
// in place of throwing: the instantiated value, or the error with every part a level designer needs
// to find the mistake.

#include <string>
#include <utility>
#include <variant>

namespace engine {

struct TemplateError {
  std::string file;        // the path as it was asked for
  std::string objectPath;  // "Level/Bombs/Bomb (2)"; empty when the whole file is at fault
  std::string field;       // "LevelData._beforeFailDelay", "position", "components[1]"; may be empty
  std::string reason;      // "expected a number, got a string"

  // "content/levels/1.json: Level/Bombs/Bomb (2): LevelData._beforeFailDelay: expected a number, got a string"
  std::string Message() const;
};

template <typename T>
class TemplateResult {
 public:
  TemplateResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  TemplateResult(TemplateError error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  // Only on success.
  T& Value() { return std::get<0>(state_); }
  const T& Value() const { return std::get<0>(state_); }
  // Only on failure.
  const TemplateError& Error() const { return std::get<1>(state_); }

 private:
  std::variant<T, TemplateError> state_;
};

}  // namespace engine
