#pragma once
// Maps the component type names that templates use ("LevelData") to a factory and the fields a
// template may set. The game registers its components at start-up:
//
//   registry.Register<LevelData>("LevelData")
//       .Field("_beforeFailDelay", &LevelData::_beforeFailDelay)
//       .Field("_characters", &LevelData::_characters);
//
// A member pointer can only be taken where the member is accessible, so a component with private
// fields registers itself from a static member function (`static void Describe(ComponentRegistry&)`).
// A field that fits no built-in kind gets a custom reader, which reads through the FieldReader and
// answers false after reader.Fail("why"):
//
//   .Field("_spawnRange", [](Spawner& s, engine::FieldReader& r) { return ReadRange(r, s._min, s._max); })

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/templates/FieldReader.h"

namespace engine {

struct ComponentField {
  std::string name;
  // Reads the field's JSON value into the component; false after reader.Fail(...).
  std::function<bool(Component&, FieldReader&)> read;
};

class ComponentType {
 public:
  ComponentType(std::string name, std::function<std::unique_ptr<Component>()> create)
      : name_(std::move(name)), create_(std::move(create)) {}

  const std::string& Name() const { return name_; }
  std::unique_ptr<Component> Create() const { return create_(); }
  const ComponentField* FindField(std::string_view name) const;
  const std::vector<ComponentField>& Fields() const { return fields_; }
  // A later field of the same name replaces the earlier one.
  void AddField(ComponentField field);
  // How many of these one file may hold; 0: no bound of its own.
  std::size_t MaxPerFile() const { return maxPerFile_; }
  void SetMaxPerFile(std::size_t count) { maxPerFile_ = count; }

 private:
  std::string name_;
  std::size_t maxPerFile_ = 0;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<ComponentField> fields_;
};

// Returned by Register to describe the fields, in a chain.
template <typename T>
class ComponentRegistration {
 public:
  explicit ComponentRegistration(ComponentType& type) : type_(&type) {}

  // A member of one of the built-in field kinds (see FieldReader.h); members of a base class too.
  template <typename V, typename C>
  ComponentRegistration& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
    type_->AddField({std::move(name),
                     [member](Component& c, FieldReader& reader) { return reader.Read(static_cast<T&>(c).*member); }});
    return *this;
  }
  // A value of one of the built-in field kinds handed to a setter (members of a base class too):
  // .Property("sortOrder", &Canvas::SetSortOrder).
  template <typename V, typename C>
  ComponentRegistration& Property(std::string name, void (C::*set)(V)) {
    static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
    type_->AddField({std::move(name), [set](Component& c, FieldReader& reader) {
                       std::decay_t<V> value{};
                       if (!reader.Read(value)) return false;
                       (static_cast<T&>(c).*set)(std::move(value));
                       return true;
                     }});
    return *this;
  }
  // The same, the value first shown to `check`, which answers why it is refused (or empty): the
  // bounds a file's sizes must keep, reported with the field. .Property("size", &Box::SetSize, Within)
  template <typename V, typename C, typename Check>
  ComponentRegistration& Property(std::string name, void (C::*set)(V), Check check) {
    static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
    type_->AddField({std::move(name), [set, check](Component& c, FieldReader& reader) {
                       std::decay_t<V> value{};
                       if (!reader.Read(value)) return false;
                       if (std::string why = check(std::as_const(value)); !why.empty()) return reader.Fail(why);
                       (static_cast<T&>(c).*set)(std::move(value));
                       return true;
                     }});
    return *this;
  }
  // A custom reader for an odd field.
  ComponentRegistration& Field(std::string name, std::function<bool(T&, FieldReader&)> read) {
    type_->AddField({std::move(name), [read = std::move(read)](Component& c, FieldReader& reader) {
                       return read(static_cast<T&>(c), reader);
                     }});
    return *this;
  }
  // At most `count` of this type in one file (bodies and joints: Box2D's first steps grow with
  // their square); a file with more is refused at load.
  ComponentRegistration& MaxPerFile(std::size_t count) {
    type_->SetMaxPerFile(count);
    return *this;
  }

 private:
  ComponentType* type_;
};

class ComponentRegistry {
 public:
  // Registering a name again replaces the earlier registration (with a warning in the log).
  template <typename T>
  ComponentRegistration<T> Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(std::is_default_constructible_v<T>, "templates create components with their default constructor");
    return ComponentRegistration<T>(AddType(std::move(typeName), [] { return std::make_unique<T>(); }));
  }

  // The names an enum's values go by in templates: RegisterEnum<Kind>("Kind", {{"Bomb", Kind::Bomb}}).
  template <typename E>
  void RegisterEnum(std::string typeName, std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    EnumTable table{std::move(typeName), {}};
    for (auto& [name, value] : names) table.values.emplace_back(std::move(name), static_cast<std::int64_t>(value));
    enums_[std::type_index(typeid(E))] = std::move(table);
  }

  const ComponentType* Find(std::string_view typeName) const;
  const EnumTable* FindEnum(std::type_index type) const;

 private:
  ComponentType& AddType(std::string typeName, std::function<std::unique_ptr<Component>()> create);

  // Boxed so that a registration chain keeps pointing at its type while others are added.
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
  std::map<std::type_index, EnumTable> enums_;
};

}  // namespace engine
