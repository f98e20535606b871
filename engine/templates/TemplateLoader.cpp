/*
 * Builds the objects of a template or scene file in two passes, then moves them into the scene.
 * Stage makes an inactive holder and has a TreeBuilder create the objects and components under it,
 * noting ids and setting component fields aside; the second pass fills those fields, so a
 * reference may point to an object that comes later in the file. A template named inside a file
 * gets a nested TreeBuilder with its own ids, counts and error. The loader's calls reparent the
 * finished roots and then destroy the holder.
 */
#include "engine/templates/TemplateLoader.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine {

// Where an object's "template" file is found: a path under the content folder ("ui/age-screen.json"),
// checked as every path a data file names is, then read through the loader's cache.
struct TemplateSource {
  std::string contentDir;
  // Called with the path ResolveContentPath answered, not with the text written in the data file.
  std::function<TemplateResult<std::shared_ptr<const Template>>(const std::string& file)> load;
};

namespace {

using json = nlohmann::json;

// A component whose fields wait until every id of its file is known. The fields pointer leads into
// the JSON of the Template, which must therefore stay alive until FillFields is done; it is null
// when the entry has no "fields".
struct PendingFields {
  Component* component;
  const ComponentType* type;
  const json* fields;
  std::string objectPath;
};

// Templates inside templates: deeper than this is taken for a loop.
constexpr int kMaxTemplateDepth = 8;

// A tree built under an inactive holder, every field filled, not yet part of the scene.
struct StagedTree {
  Handle<GameObject> holder;
  // Handles rather than plain pointers, because hooks that run while the roots join the scene may
  // destroy some of them.
  std::vector<Handle<GameObject>> roots;
  // One entry for each of roots, at the same index.
  std::vector<bool> keepAcrossLoads;
};

// Builds the tree of a single file. BuildObject has to run for every root first, then FillFields
// once. After the first failure the builder is finished: its caller reads Error() and throws the
// tree away.
class TreeBuilder {
 public:
  TreeBuilder(const ComponentRegistry& registry, const Template& source, const TemplateSource& templates,
              int depth = 0)
      : registry_(registry), source_(source), templates_(templates), depth_(depth), noIds_() {}

  // Creates the object, its components and its children; their fields wait for FillFields, when
  // every id of the file is known.
  GameObject* BuildObject(Engine& engine, const json& spec, GameObject* parent, const std::string& parentPath,
                          const std::string& placeLabel, bool isSceneRoot, bool& keepAcrossLoads);
  bool FillFields();
  // Only after BuildObject or FillFields has reported a failure; until then there is no error to
  // refer to.
  const TemplateError& Error() const { return *error_; }

 private:
  // Keeps the first error only, so a later one cannot hide the cause. The nullptr lets a method
  // that returns an object fail in one statement; those that return bool ignore it and return
  // false themselves.
  std::nullptr_t Fail(const std::string& objectPath, std::string field, std::string reason) {
    if (!error_) error_ = TemplateError{source_.Path(), objectPath, std::move(field), std::move(reason)};
    return nullptr;
  }
  // Reads an object key of a built-in kind, naming the key (and the part) on failure.
  template <typename V>
  bool ReadKey(const json& value, const std::string& objectPath, const std::string& key, V& out) {
    // The reader gets an empty id table, since the keys read this way hold plain values and not
    // references to objects.
    FieldReader reader(value, registry_, noIds_);
    if (reader.Read(out)) return true;
    Fail(objectPath, key + reader.FailureLabel(), reader.Failure());
    return false;
  }
  bool BuildComponents(GameObject& object, const json& list, const std::string& path);
  // The root of the named template file, built in place of this object with ids of its own; its
  // fields are filled with this file's.
  GameObject* BuildFromTemplate(Engine& engine, const json& value, GameObject* parent, const std::string& objectPath);

  const ComponentRegistry& registry_;
  const Template& source_;
  const TemplateSource& templates_;
  // 0 for the file being loaded, one more for each template file inside another.
  const int depth_;
  // Nested builders refer to these files and point into their JSON, so they are held here whatever
  // happens to the cache. Declared before nested_, they are also destroyed after it.
  std::vector<std::shared_ptr<const Template>> nestedFiles_;
  std::vector<std::unique_ptr<TreeBuilder>> nested_;
  const ObjectIds noIds_;
  ObjectIds ids_;
  // The object path that first used each id, kept for the message about a duplicate.
  std::map<std::string, std::string, std::less<>> idPaths_;
  std::vector<PendingFields> pending_;
  std::optional<TemplateError> error_;
  // The counts cover this builder's file alone. An object built from a template counts once here,
  // while the objects in that template count in the nested builder.
  std::size_t objects_ = 0;
  std::size_t components_ = 0;
  std::map<const ComponentType*, std::size_t> perType_;
};

// Settles the name first, because error paths need it, then applies the plain keys, then adds
// components, then recurses into the children. A parent is thus complete, apart from its component
// fields, before its first child is made.
GameObject* TreeBuilder::BuildObject(Engine& engine, const json& spec, GameObject* parent,
                                     const std::string& parentPath, const std::string& placeLabel, bool isSceneRoot,
                                     bool& keepAcrossLoads) {
  // Stands in for the real path until the name is known: the second child of "Level" is
  // "Level/(child 1)", and the first root of a scene is "(object 0)".
  const std::string unnamedPath = parentPath.empty() ? placeLabel : parentPath + "/" + placeLabel;
  // A failure from here on leaves whatever was already created under the holder; Stage destroys it
  // all together.
  if (!spec.is_object()) return Fail(unnamedPath, {}, "expected an object, got " + FieldReader::Describe(spec));
  if (++objects_ > Template::kMaxObjects)
    return Fail(unnamedPath, {}, StrCat("the file holds more than ", Template::kMaxObjects, " objects"));
  const auto nameIt = spec.find("name");
  const auto templateIt = spec.find("template");
  std::string name;
  if (nameIt != spec.end() && !ReadKey(*nameIt, unnamedPath, "name", name)) return nullptr;
  GameObject* object = nullptr;
  if (templateIt != spec.end()) {
    // The template's root, renamed when the object's entry names it, and changed by its other keys.
    object = BuildFromTemplate(engine, *templateIt, parent, unnamedPath);
    if (object == nullptr) return nullptr;
    // An entry without a name goes by the name of the template's root, which the error paths below
    // then use.
    if (nameIt != spec.end()) object->SetName(name);
    else name = object->Name();
  } else {
    if (nameIt == spec.end()) return Fail(unnamedPath, "name", "missing");
    object = engine.CreateObject(name, parent);
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

  Transform& transform = object->GetTransform();
  // For an object built from a template, the nested builder has already applied the keys of the
  // template's own root, so the values set here replace them.
  for (const auto& [key, value] : spec.items()) {
    if (key == "name" || key == "components" || key == "children" || key == "template") continue;
    if (key == "id") {
      std::string id;
      if (!ReadKey(value, path, key, id)) return nullptr;
      if (id.empty()) return Fail(path, key, "an id may not be empty");
      if (const auto other = idPaths_.find(id); other != idPaths_.end())
        return Fail(path, key, StrCat("duplicate id \"", id, "\", already used by ", other->second));
      // This table belongs to the outer file. A template's root may also have an id in its own
      // file, and the two do not clash.
      ids_.emplace(id, object);
      idPaths_.emplace(id, path);
    } else if (key == "tag") {
      std::string tag;
      if (!ReadKey(value, path, key, tag)) return nullptr;
      object->SetTag(std::move(tag));
    } else if (key == "active") {
      // Safe to apply now: the holder above keeps the whole tree inactive while it is built.
      bool active = true;
      if (!ReadKey(value, path, key, active)) return nullptr;
      object->SetActive(active);
    } else if (key == "position") {
      Vec3 position;
      if (!ReadKey(value, path, key, position)) return nullptr;
      transform.SetLocalPosition(position);
    } else if (key == "rotation") {
      float degrees = 0.0f;
      if (!ReadKey(value, path, key, degrees)) return nullptr;
      transform.SetLocalRotation(degrees);
    } else if (key == "scale") {
      Vec3 scale;
      if (!ReadKey(value, path, key, scale)) return nullptr;
      // A scale of two numbers gets a z of 1: [2, 3] gives (2, 3, 1).
      if (value.size() == 2) scale.z = 1.0f;
      transform.SetLocalScale(scale);
    } else if (key == "keepAcrossLoads") {
      // Checked before the value is read, so even "keepAcrossLoads": false is refused on a child
      // or in a template file. A scene root built from a template may still carry the key in the
      // scene's entry.
      if (!isSceneRoot) return Fail(path, key, "only the root objects of a scene can be kept across loads");
      if (!ReadKey(value, path, key, keepAcrossLoads)) return nullptr;
    } else {
      return Fail(path, key, "unknown key");
    }
  }

  if (const auto components = spec.find("components"); components != spec.end())
    if (!BuildComponents(*object, *components, path)) return nullptr;

  if (const auto children = spec.find("children"); children != spec.end()) {
    if (!children->is_array())
      return Fail(path, "children", "expected an array, got " + FieldReader::Describe(*children));
    for (std::size_t i = 0; i < children->size(); ++i) {
      // Only there to fill the parameter: with isSceneRoot false the key is refused before
      // anything is written to it.
      bool ignored = false;
      if (BuildObject(engine, (*children)[i], object, path, StrCat("(child ", i, ")"), false, ignored) == nullptr)
        return nullptr;
    }
  }
  return object;
}

// Creates the objects and components of the named file through a new builder, which stays in
// nested_ with its pending fields until FillFields reaches it.
GameObject* TreeBuilder::BuildFromTemplate(Engine& engine, const json& value, GameObject* parent,
                                           const std::string& objectPath) {
  std::string file;
  if (!ReadKey(value, objectPath, "template", file)) return nullptr;
  // Stops a file that names itself, directly or through others, from recursing without end. The
  // file being loaded has depth 0, so a builder at depth 7 may still open one at depth 8, but that
  // one may open no more.
  if (depth_ + 1 > kMaxTemplateDepth)
    return Fail(objectPath, "template", StrCat("templates nested deeper than ", kMaxTemplateDepth, " (a template that holds itself?)"));
  std::string why;
  const std::optional<std::string> found = ResolveContentPath(templates_.contentDir, file, why);
  if (!found) return Fail(objectPath, "template", why);
  TemplateResult<std::shared_ptr<const Template>> loaded = templates_.load(*found);
  if (!loaded) {
    // Taken over as it is, so the message names the nested file and not the one that refers to it.
    if (!error_) error_ = loaded.Error();
    return nullptr;
  }
  nestedFiles_.push_back(loaded.Value());
  const Template& nestedFile = *nestedFiles_.back();
  nested_.push_back(std::make_unique<TreeBuilder>(registry_, nestedFile, templates_, depth_ + 1));
  TreeBuilder& builder = *nested_.back();
  bool ignored = false;
  // front() exists because the loader's source asks for Kind::Object, for which Template::Load
  // makes an array of exactly one root. The empty parent path makes errors inside the template
  // start at its own root, matching the file they name.
  GameObject* root = builder.BuildObject(engine, nestedFile.Roots().front(), parent, {}, "(root)", false, ignored);
  if (root == nullptr && !error_) error_ = builder.Error();
  return root;
}

// Checks each entry in full before creating its component, then attaches it and queues its fields.
// It stops at the first bad entry; components attached before that go with the holder.
bool TreeBuilder::BuildComponents(GameObject& object, const json& list, const std::string& path) {
  if (!list.is_array()) {
    Fail(path, "components", "expected an array, got " + FieldReader::Describe(list));
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& spec = list[i];
    const std::string label = StrCat("components[", i, "]");
    if (!spec.is_object()) {
      Fail(path, label, "expected an object, got " + FieldReader::Describe(spec));
      return false;
    }
    // Without this check a misspelt key such as "enable" would be passed over in silence.
    for (const auto& [key, value] : spec.items()) {
      if (key != "type" && key != "enabled" && key != "fields") {
        Fail(path, label + "." + key, "unknown key");
        return false;
      }
    }
    const auto typeIt = spec.find("type");
    if (typeIt == spec.end()) {
      Fail(path, label + ".type", "missing");
      return false;
    }
    std::string typeName;
    if (!ReadKey(*typeIt, path, label + ".type", typeName)) return false;
    const ComponentType* type = registry_.Find(typeName);
    if (type == nullptr) {
      Fail(path, label, StrCat("unknown component type \"", typeName, "\""));
      return false;
    }
    bool enabled = true;
    if (const auto enabledIt = spec.find("enabled"); enabledIt != spec.end())
      if (!ReadKey(*enabledIt, path, label + ".enabled", enabled)) return false;
    const json* fields = nullptr;
    if (const auto fieldsIt = spec.find("fields"); fieldsIt != spec.end()) {
      if (!fieldsIt->is_object()) {
        Fail(path, label + ".fields", "expected an object, got " + FieldReader::Describe(*fieldsIt));
        return false;
      }
      fields = &*fieldsIt;
    }
    if (++components_ > Template::kMaxComponents) {
      Fail(path, label, StrCat("the file holds more than ", Template::kMaxComponents, " components"));
      return false;
    }
    // A MaxPerFile of 0 means no limit, and such types are not counted. With a limit of 2, the
    // third component raises the count to 3 and is refused.
    if (type->MaxPerFile() != 0 && ++perType_[type] > type->MaxPerFile()) {
      Fail(path, label, StrCat("the file holds more than ", type->MaxPerFile(), " ", type->Name()));
      return false;
    }
    Component* component = object.AttachComponent(type->Create(), type->Name());
    component->SetEnabled(enabled);
    // Queued even without "fields"; FillFields skips the null pointer.
    pending_.push_back({component, type, fields, path});
  }
  return true;
}

// Fills the nested templates first, then this file's own components. Each builder resolves
// references with its own ids, so the outer file cannot refer to an id inside a template, nor a
// template to one outside it.
bool TreeBuilder::FillFields() {
  for (const std::unique_ptr<TreeBuilder>& nested : nested_) {
    if (nested->FillFields()) continue;
    if (!error_) error_ = nested->Error();
    return false;
  }
  for (const PendingFields& p : pending_) {
    if (p.fields == nullptr) continue;
    for (const auto& [key, value] : p.fields->items()) {
      const std::string label = p.type->Name() + "." + key;
      const ComponentField* field = p.type->FindField(key);
      if (field == nullptr) {
        std::string known;
        for (const ComponentField& f : p.type->Fields()) known += (known.empty() ? "" : ", ") + f.name;
        // Lists the fields that do exist, to make a typo easy to spot: "unknown field (Mover has
        // speed, delay)".
        Fail(p.objectPath, label,
             known.empty() ? StrCat("unknown field (", p.type->Name(), " has no fields)")
                           : StrCat("unknown field (", p.type->Name(), " has ", known, ")"));
        return false;
      }
      FieldReader reader(value, registry_, ids_);
      bool ok = false;
      // Caught here, where the object and field are still known; the handler in Stage could name
      // only the file.
      try {
        ok = field->read(*p.component, reader);
      } catch (const std::exception& e) {
        Fail(p.objectPath, label, StrCat("its reader failed: ", e.what()));
        return false;
      }
      // Either sign is a failure: a field's read function may return true although the reader
      // recorded an error, or return false without recording any, and then the general reason is
      // used.
      if (!ok || reader.Failed()) {
        Fail(p.objectPath, label + reader.FailureLabel(), reader.Failed() ? reader.Failure() : "refused by its reader");
        return false;
      }
    }
  }
  return true;
}

// Builds every root of the file under a fresh inactive holder. On failure the holder and all it
// holds are gone before this returns.
TemplateResult<StagedTree> Stage(Engine& engine, const ComponentRegistry& registry, const Template& source,
                                 const TemplateSource& templates) {
  StagedTree staged;
  GameObject* holder = engine.CreateObject("(template being built)");
  // Has to come before the first BuildObject, so that objects are never created under an active
  // holder.
  holder->SetActive(false);
  staged.holder = holder;
  TreeBuilder builder(registry, source, templates);
  bool built = true;
  try {
    const bool isScene = source.GetKind() == Template::Kind::Scene;
    const json& roots = source.Roots();
    for (std::size_t i = 0; i < roots.size() && built; ++i) {
      bool keep = false;
      const std::string place = isScene ? StrCat("(object ", i, ")") : std::string("(root)");
      // The empty parent path keeps the holder's name out of error paths: "Level/Bombs", not
      // "(template being built)/Level/Bombs".
      GameObject* root = builder.BuildObject(engine, roots[i], holder, {}, place, isScene, keep);
      built = root != nullptr;
      staged.roots.emplace_back(root);
      staged.keepAcrossLoads.push_back(keep);
    }
    // Waits for all the roots, as a field in the first may refer to an id in the last.
    built = built && builder.FillFields();
  } catch (const std::exception& e) {
    engine.DestroyImmediate(staged.holder.Get());
    // An exception does not tell which object was being built, so the error names the file alone.
    return TemplateError{source.Path(), {}, {}, StrCat("failed while building: ", e.what())};
  }
  if (!built) {
    engine.DestroyImmediate(staged.holder.Get());
    return builder.Error();
  }
  return staged;
}

// Logs a failure on its way out and passes a success through. A failure is logged once: the
// overloads that take a path log what the cache reports and leave the rest to the overload they
// call.
template <typename T>
TemplateResult<T> Logged(TemplateResult<T> result) {
  if (!result) Log::Error("Cannot load " + result.Error().Message());
  return result;
}

}  // namespace

// The function captures this loader, so the source must not outlive it. It always asks for
// Kind::Object, so an object that names a scene file as its template fails in Template::Load.
TemplateSource TemplateLoader::Templates() {
  return {contentDir_, [this](const std::string& file) { return cache_.Get(file, Template::Kind::Object); }};
}

TemplateResult<GameObject*> TemplateLoader::Instantiate(const std::string& path, GameObject* parent) {
  auto parsed = cache_.Get(path, Template::Kind::Object);
  if (!parsed) return Logged<GameObject*>(parsed.Error());
  // The local shared pointer keeps the parsed file alive through the call, even if a hook clears
  // the cache.
  return Instantiate(*parsed.Value(), parent);
}

TemplateResult<GameObject*> TemplateLoader::Instantiate(const Template& parsed, GameObject* parent) {
  if (parsed.GetKind() != Template::Kind::Object)
    return Logged<GameObject*>(TemplateError{parsed.Path(), {}, {}, "this is a scene file; load it as a scene"});
  // The builder keeps a reference to the temporary source, which lives until Stage has returned.
  auto staged = Stage(engine_, registry_, parsed, Templates());
  if (!staged) return Logged<GameObject*>(staged.Error());
  StagedTree& tree = staged.Value();
  // Joining the parent activates the tree: Awake and OnEnable run here, depth first.
  Handle<GameObject> root = tree.roots.front();
  root->SetParent(parent, false);
  engine_.DestroyImmediate(tree.holder.Get());
  // Null if a hook destroyed the root as it joined, so a caller may get a success that holds a
  // null pointer.
  return root.Get();
}

TemplateResult<std::vector<GameObject*>> TemplateLoader::LoadScene(const std::string& path) {
  auto parsed = cache_.Get(path, Template::Kind::Scene);
  if (!parsed) return Logged<std::vector<GameObject*>>(parsed.Error());
  return LoadScene(*parsed.Value());
}

TemplateResult<std::vector<GameObject*>> TemplateLoader::LoadScene(const Template& scene) {
  using Roots = std::vector<GameObject*>;
  if (scene.GetKind() != Template::Kind::Scene)
    return Logged<Roots>(TemplateError{scene.Path(), {}, {}, "this is a template file, not a scene"});
  auto staged = Stage(engine_, registry_, scene, Templates());
  if (!staged) return Logged<Roots>(staged.Error());
  StagedTree& tree = staged.Value();
  // The holder of the new scene must outlive the unload of the old one.
  engine_.KeepAcrossLoads(tree.holder.Get());
  // Past this point no error is returned, since the old scene can no longer be kept.
  engine_.UnloadScene();
  for (std::size_t i = 0; i < tree.roots.size(); ++i) {
    // A hook of an earlier root may have destroyed a later one.
    GameObject* root = tree.roots[i].Get();
    if (root == nullptr) continue;
    root->SetParent(nullptr, false);
    if (tree.keepAcrossLoads[i]) engine_.KeepAcrossLoads(root);
  }
  engine_.DestroyImmediate(tree.holder.Get());
  Roots roots;
  // The handles are read again because a hook of a later root may have destroyed an earlier one
  // after its turn. The result can therefore be shorter than the scene's list of objects.
  for (const Handle<GameObject>& root : tree.roots)
    if (GameObject* r = root.Get()) roots.push_back(r);
  return roots;
}

// Templates named in the scene are looked up in the default content folder, as this local loader
// is given no other.
TemplateResult<std::vector<GameObject*>> LoadScene(Engine& engine, const ComponentRegistry& registry,
                                                   const std::string& path) {
  TemplateLoader loader(engine, registry);
  return loader.LoadScene(path);
}

}  // namespace engine
