#pragma once
// Builds scene objects from templates and scene files.
//
// The whole tree is built inactive, every field filled and every reference resolved, before any of
// it joins the scene; only then is it attached and activated, so Awake and OnEnable run once, depth
// first, with every field in place. On any error the half-built tree is removed at once, nothing
// of it runs a hook, the error is logged and returned (naming the file, the object path, the field
// and the reason), and the scene is as it was.
//
// An object may be built from another template file ("template": "ui/age-screen.json"): that
// file's root stands in its place, with ids of its own, and the object's other keys apply on top
// (a new name, its own id, pose and flags, components and children added after the file's, whose
// fields refer to the outer file's ids).

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/JsonFile.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateCache.h"
#include "engine/templates/TemplateError.h"

namespace engine {

class GameObject;
struct TemplateSource;

// It is also an engine subsystem without hooks, so that components that build objects from
// templates at run time (a list that makes its entries) find the loader their engine was built
// with: TemplateLoader::Of(engine).
class TemplateLoader : public EngineSubsystem {
 public:
  // Both must outlive the loader.
  TemplateLoader(Engine& engine, const ComponentRegistry& registry, JsonLimits limits = {})
      : engine_(engine), registry_(registry), cache_(limits) {}

  // Instantiates the template file under parent (nullptr: as a scene root). The file is parsed
  // once and kept in the cache.
  TemplateResult<GameObject*> Instantiate(const std::string& path, GameObject* parent = nullptr);
  TemplateResult<GameObject*> Instantiate(const Template& parsed, GameObject* parent = nullptr);

  // Unloads the current scene and instantiates the scene file's roots, keeping across loads those
  // marked so. The new scene is built before the old one is unloaded: a bad file leaves the
  // current scene running.
  TemplateResult<std::vector<GameObject*>> LoadScene(const std::string& path);
  TemplateResult<std::vector<GameObject*>> LoadScene(const Template& scene);

  TemplateCache& Cache() { return cache_; }

  // The folder under which an object's "template" path is looked up: the game's content folder
  // unless set otherwise (tests build their own).
  void SetContentDir(std::string directory) { contentDir_ = std::move(directory); }

  // The loader added to the engine as a subsystem (EngineStack adds its own), or null.
  static TemplateLoader* Of(const Engine& engine) { return engine.FindSubsystem<TemplateLoader>(); }

 private:
  // How an object's "template" file is found (defined with the builder).
  TemplateSource Templates();

  Engine& engine_;
  const ComponentRegistry& registry_;
  TemplateCache cache_;
  std::string contentDir_ = INKGUARD_CONTENT_DIR;
};

// LoadScene without a cache kept between calls.
TemplateResult<std::vector<GameObject*>> LoadScene(Engine& engine, const ComponentRegistry& registry,
                                                   const std::string& path);

}  // namespace engine
