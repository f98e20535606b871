#pragma once
// Reads one field value of a template into a component member. The field kinds and their JSON:
//   bool                     true / false
//   int                      an integer that fits in 32 bits
//   float, double            a number
//   std::string              a string
//   enum                     a name from the enum's registered table, or one of its integer values
//   Vec2 / Vec3              [x, y] / [x, y, z] ([x, y] leaves z at 0)
//   Color                    [r, g, b] or [r, g, b, a], each 0..1
//   Handle<GameObject>       {"ref": "id"} or null
//   Handle<T>, T a component {"ref": "id"} (the first T on that object) or {"ref": "id", "component": "Bomb"}, or null
//   std::vector<any of them> an array
// A custom reader (see ComponentRegistration::Field) gets the same FieldReader for odd fields.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {

class ComponentRegistry;

// The names of an enum's values, as registered with ComponentRegistry::RegisterEnum.
struct EnumTable {
  std::string typeName;
  std::vector<std::pair<std::string, std::int64_t>> values;
};

// The objects of one file by their id, all created before the first field is read.
using ObjectIds = std::map<std::string, GameObject*, std::less<>>;

template <typename V, typename Enable = void>
struct FieldKind;

class FieldReader {
 public:
  FieldReader(const nlohmann::json& value, const ComponentRegistry& registry, const ObjectIds& ids)
      : value_(&value), registry_(registry), ids_(ids) {}

  const nlohmann::json& Json() const { return *value_; }

  // Reads the whole value as a field kind. On failure out is left as it was, the reason is
  // recorded and the answer is false.
  template <typename V>
  bool Read(V& out) {
    return FieldKind<V>::Read(*this, *value_, out);
  }
  // Reads a part of the value (an array element, a key of an object) as a field kind; an error
  // names the part by label, appended to the field's name: "[2]", ".min".
  template <typename V>
  bool ReadPart(const nlohmann::json& part, std::string_view label, V& out) {
    const std::size_t before = label_.size();
    label_ += label;
    const bool ok = FieldKind<V>::Read(*this, part, out);
    label_.resize(before);
    return ok;
  }

  // Records why the value is refused (the first reason wins); false, so `return reader.Fail(...)`.
  bool Fail(std::string reason);
  bool Failed() const { return failed_; }
  const std::string& Failure() const { return failure_; }
  // The part that failed ("[2]"), empty when it was the value itself.
  const std::string& FailureLabel() const { return failureLabel_; }

  // For the reference kinds: the object named by {"ref": id}, nullptr for null. The component
  // form also takes "component" and answers the matching component.
  bool ReadObjectRef(const nlohmann::json& value, GameObject*& out);
  bool ReadComponentRef(const nlohmann::json& value, bool (*isWanted)(const Component&), const std::string& wantedName,
                        Component*& out);
  // For the enum kind.
  bool ReadEnum(const nlohmann::json& value, const std::type_info& type, std::int64_t& out);
  // "a string", "an array", "null": for messages.
  static std::string Describe(const nlohmann::json& value);

 private:
  bool ParseRef(const nlohmann::json& value, bool allowComponent, GameObject*& object, std::string* componentName);

  const nlohmann::json* value_;
  const ComponentRegistry& registry_;
  const ObjectIds& ids_;
  std::string label_;
  bool failed_ = false;
  std::string failure_;
  std::string failureLabel_;
};

// The built-in kinds. Each reads a JSON value into a V, or fails through the reader. A member of
// any other type needs a custom reader.
template <typename V, typename Enable>
struct FieldKind {
  static_assert(sizeof(V) == 0, "no field kind for this member type: register it with a custom reader");
};
template <>
struct FieldKind<bool> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, bool& out);
};
template <>
struct FieldKind<int> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, int& out);
};
template <>
struct FieldKind<float> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, float& out);
};
template <>
struct FieldKind<double> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, double& out);
};
template <>
struct FieldKind<std::string> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, std::string& out);
};
template <>
struct FieldKind<Vec2> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Vec2& out);
};
template <>
struct FieldKind<Vec3> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Vec3& out);
};
template <>
struct FieldKind<Color> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Color& out);
};
template <>
struct FieldKind<Handle<GameObject>> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Handle<GameObject>& out);
};

template <typename E>
struct FieldKind<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, E& out) {
    std::int64_t raw = 0;
    if (!reader.ReadEnum(value, typeid(E), raw)) return false;
    out = static_cast<E>(raw);
    return true;
  }
};

template <typename T>
struct FieldKind<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Handle<T>& out) {
    Component* found = nullptr;
    const auto isWanted = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if (!reader.ReadComponentRef(value, isWanted, ReadableTypeName(typeid(T)), found)) return false;
    out = Handle<T>(dynamic_cast<T*>(found));
    return true;
  }
};

template <typename V>
struct FieldKind<std::vector<V>> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, std::vector<V>& out) {
    if (!value.is_array()) return reader.Fail("expected an array, got " + FieldReader::Describe(value));
    std::vector<V> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      V item{};
      if (!reader.ReadPart(value[i], "[" + std::to_string(i) + "]", item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

}  // namespace engine
