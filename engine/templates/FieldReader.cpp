/*
 * Turns JSON values into typed members, with one Read per field kind that checks the JSON type
 * before converting, so a mismatch becomes a recorded reason and not an exception. Kinds made of
 * several numbers go back through ReadPart for their elements, while references and enums are
 * resolved against the ids and the registry the reader was built with. Failures end in Fail, whose
 * false is handed upward, and a member is assigned only once its checks have passed.
 */
#include "engine/templates/FieldReader.h"

#include <cmath>
#include <limits>
#include <typeindex>

#include "engine/core/StrCat.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {
namespace {

bool ReadNumber(FieldReader& reader, const nlohmann::json& value, double& out) {
  if (!value.is_number()) return reader.Fail("expected a number, got " + FieldReader::Describe(value));
  out = value.get<double>();
  return true;
}

// The array behind out must hold maxCount floats. Elements the JSON leaves off keep what the
// caller put there, which is how the optional z and alpha get their defaults. A bad element stops
// the loop with the earlier ones already written, so callers pass a local array and not the
// member.
bool ReadFloats(FieldReader& reader, const nlohmann::json& value, std::size_t minCount, std::size_t maxCount,
                const char* shape, float* out) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    return reader.Fail(StrCat("expected ", shape, ", got ", FieldReader::Describe(value)));
  for (std::size_t i = 0; i < value.size(); ++i)
    if (!reader.ReadPart(value[i], "[" + std::to_string(i) + "]", out[i])) return false;
  return true;
}

}  // namespace

bool FieldReader::Fail(std::string reason) {
  if (!failed_) {
    failed_ = true;
    failure_ = std::move(reason);
    // Copied now because ReadPart cuts label_ back as the calls return. A bad y in the third Vec2
    // of a vector is kept as "[2][1]".
    failureLabel_ = label_;
  }
  return false;
}

std::string FieldReader::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return StrCat("an array of ", value.size());
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "the number " + value.dump();
    default:
      return "a value of another type";
  }
}

bool FieldKind<bool>::Read(FieldReader& reader, const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return reader.Fail("expected true or false, got " + FieldReader::Describe(value));
  out = value.get<bool>();
  return true;
}

bool FieldKind<int>::Read(FieldReader& reader, const nlohmann::json& value, int& out) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Must come before the signed branch, since is_number_integer is true for unsigned numbers too.
  // Comparing as unsigned refuses 3000000000, and also values beyond the signed 64-bit range,
  // which would wrap in an std::int64_t.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(kMax)) return reader.Fail(StrCat(v, " is out of range for a 32-bit integer"));
    out = static_cast<int>(v);
    return true;
  }
  // Parsed negative integers arrive here, as the parser stores the others as unsigned. A number
  // written 3.0 is a float to the parser and is refused below.
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) return reader.Fail(StrCat(v, " is out of range for a 32-bit integer"));
    out = static_cast<int>(v);
    return true;
  }
  return reader.Fail("expected an integer, got " + FieldReader::Describe(value));
}

bool FieldKind<float>::Read(FieldReader& reader, const nlohmann::json& value, float& out) {
  double v = 0;
  if (!ReadNumber(reader, value, v)) return false;
  // Tested while still a double, because converting a value outside float's range is undefined;
  // 1e39 is refused here. Mere loss of precision is accepted.
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return reader.Fail(value.dump() + " is out of range for a float");
  out = static_cast<float>(v);
  return true;
}

bool FieldKind<double>::Read(FieldReader& reader, const nlohmann::json& value, double& out) {
  return ReadNumber(reader, value, out);
}

bool FieldKind<std::string>::Read(FieldReader& reader, const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return reader.Fail("expected a string, got " + FieldReader::Describe(value));
  out = value.get<std::string>();
  return true;
}

bool FieldKind<Vec2>::Read(FieldReader& reader, const nlohmann::json& value, Vec2& out) {
  float xy[2] = {};
  if (!ReadFloats(reader, value, 2, 2, "[x, y]", xy)) return false;
  out = {xy[0], xy[1]};
  return true;
}

bool FieldKind<Vec3>::Read(FieldReader& reader, const nlohmann::json& value, Vec3& out) {
  // The zeros are the default for z, so [4, 5] sets z to 0 even if the member held another value.
  float xyz[3] = {};
  if (!ReadFloats(reader, value, 2, 3, "[x, y] or [x, y, z]", xyz)) return false;
  out = {xyz[0], xyz[1], xyz[2]};
  return true;
}

bool FieldKind<Color>::Read(FieldReader& reader, const nlohmann::json& value, Color& out) {
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
  float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  if (!ReadFloats(reader, value, 3, 4, "[r, g, b] or [r, g, b, a]", rgba)) return false;
  // Written as a negated range test so that a NaN would be refused as well. The parts are already
  // read, so the failure is labelled as the whole color and not as one component.
  for (float c : rgba)
    if (!(c >= 0.0f && c <= 1.0f)) return reader.Fail("color components go from 0 to 1, got " + value.dump());
  out = {rgba[0], rgba[1], rgba[2], rgba[3]};
  return true;
}

bool FieldKind<Handle<GameObject>>::Read(FieldReader& reader, const nlohmann::json& value, Handle<GameObject>& out) {
  GameObject* object = nullptr;
  if (!reader.ReadObjectRef(value, object)) return false;
  out = Handle<GameObject>(object);
  return true;
}

// Resolves a reference object to a GameObject through ids_. Null is not accepted here; the callers
// deal with it first. The object is set only after the last check that can fail.
bool FieldReader::ParseRef(const nlohmann::json& value, bool allowComponent, GameObject*& object,
                           std::string* componentName) {
  const char* shape = allowComponent ? R"({"ref": "id"} or {"ref": "id", "component": "Type"})" : R"({"ref": "id"})";
  if (!value.is_object()) return Fail(StrCat("expected a reference ", shape, " or null, got ", Describe(value)));
  // Each key is checked for name and type before use, so the string accesses further down cannot
  // throw on a wrong type.
  for (const auto& [key, part] : value.items()) {
    if (key == "ref" || (allowComponent && key == "component")) {
      if (!part.is_string()) return Fail(StrCat("\"", key, "\" of a reference is a string, got ", Describe(part)));
    } else {
      return Fail(StrCat("unknown key \"", key, "\" in a reference; expected ", shape));
    }
  }
  const auto ref = value.find("ref");
  if (ref == value.end()) return Fail(StrCat("a reference needs \"ref\": ", shape));
  const auto& id = ref->get_ref<const std::string&>();
  const auto found = ids_.find(id);
  if (found == ids_.end()) return Fail(StrCat("dangling reference: no object has the id \"", id, "\""));
  object = found->second;
  if (componentName != nullptr) {
    const auto component = value.find("component");
    // Cleared so that an empty name tells ReadComponentRef that no type was asked for.
    componentName->clear();
    if (component != value.end()) *componentName = component->get<std::string>();
  }
  return true;
}

bool FieldReader::ReadObjectRef(const nlohmann::json& value, GameObject*& out) {
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  return ParseRef(value, false, out, nullptr);
}

// With a type name, the first component of that name decides: if it is not of the wanted class,
// the read fails. Without one, components that do not fit are skipped and the first that does is
// taken, so the order of components on the object matters.
bool FieldReader::ReadComponentRef(const nlohmann::json& value, bool (*isWanted)(const Component&),
                                   const std::string& wantedName, Component*& out) {
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  GameObject* object = nullptr;
  std::string typeName;
  if (!ParseRef(value, true, object, &typeName)) return false;
  const std::string& id = value["ref"].get_ref<const std::string&>();
  // Checked ahead of the search so that a misspelt type is reported as unknown, and not as missing
  // from the object.
  if (!typeName.empty() && registry_.Find(typeName) == nullptr)
    return Fail(StrCat("unknown component type \"", typeName, "\" in a reference"));
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (!typeName.empty() && c->TypeName() != typeName) continue;
    if (!isWanted(*c)) {
      if (typeName.empty()) continue;
      return Fail(StrCat("the ", typeName, " on \"", id, "\" is not a ", wantedName));
    }
    out = c;
    return true;
  }
  return Fail(StrCat("\"", id, "\" has no ", typeName.empty() ? wantedName : typeName));
}

// Accepts a registered name or number. Names are compared exactly, and a number absent from the
// table is refused, so combined flag values need entries of their own.
bool FieldReader::ReadEnum(const nlohmann::json& value, const std::type_info& type, std::int64_t& out) {
  const EnumTable* table = registry_.FindEnum(std::type_index(type));
  if (table == nullptr) return Fail(StrCat("enum type ", ReadableTypeName(type), " is not registered"));
  if (value.is_string()) {
    const auto& name = value.get_ref<const std::string&>();
    for (const auto& [candidate, number] : table->values) {
      if (candidate == name) {
        out = number;
        return true;
      }
    }
    return Fail(StrCat("\"", name, "\" is not a ", table->typeName));
  }
  if (value.is_number_integer()) {  // unsigned JSON numbers answer true here too
    const bool isUnsigned = value.is_number_unsigned();
    const auto number = value.get<std::int64_t>();
    for (const auto& [candidate, known] : table->values) {
      // An unsigned value above the signed 64-bit maximum turns negative in get:
      // 18446744073709551615 becomes -1. Without the sign test it would match an enum value of -1.
      if (known == number && !(isUnsigned && number < 0)) {
        out = number;
        return true;
      }
    }
    return Fail(StrCat(value.dump(), " is not a value of ", table->typeName));
  }
  return Fail(StrCat("expected a ", table->typeName, " name or value, got ", Describe(value)));
}

}  // namespace engine
