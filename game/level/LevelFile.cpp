#include "game/level/LevelFile.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/BaseInteractableObject.h"
#include "game/level/FallDamageObj.h"
#include "game/level/LevelData.h"
#include "game/level/RegisterLevelComponents.h"

namespace game {

void LevelFile::RegisterComponents(engine::ComponentRegistry& registry) {
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  RegisterLevelComponents(registry);
  LevelData::Describe(registry);
}

namespace {

// The authoring steps, as the level's tools would run them: interactables and the fall zone take
// their own components for empty references (and a prop marked to wait for a tap goes to sleep),
// then the level finds its line creator and fills its lists.
engine::TemplateResult<LevelData*> AfterInstantiate(engine::TemplateResult<engine::GameObject*> made,
                                                    const std::string& path, engine::GameObject& holder) {
  if (!made) return made.Error();
  engine::GameObject* root = made.Value();
  LevelData* level = root->GetComponent<LevelData>();
  if (level == nullptr) {
    const engine::TemplateError error{path, root->Name(), "components", "the root object has no LevelData"};
    engine::Log::Error("Cannot load " + error.Message());
    holder.GetEngine().DestroyImmediate(root);
    return error;
  }
  for (BaseInteractableObject* interactable : root->GetComponentsInChildren<BaseInteractableObject>(true))
    interactable->OnAuthoring();
  for (FallDamageObj* fallZone : root->GetComponentsInChildren<FallDamageObj>(true)) fallZone->OnAuthoring();
  level->UpdateDependencies();
  return level;
}

// Builds under an inactive holder, then lets the level join its parent and wake, lists in place.
template <typename Source>
engine::TemplateResult<LevelData*> InstantiateAwake(engine::TemplateLoader& loader, const Source& source,
                                                    const std::string& path, engine::GameObject* parent) {
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* holder = engine.CreateObject("Level loading");
  holder->SetActive(false);
  engine::TemplateResult<LevelData*> level = AfterInstantiate(loader.Instantiate(source, holder), path, *holder);
  if (level) level.Value()->Owner().SetParent(parent, false);
  engine.DestroyImmediate(holder);
  return level;
}

}  // namespace

engine::TemplateResult<LevelData*> LevelFile::InstantiateAsleep(engine::TemplateLoader& loader, const std::string& path,
                                                                engine::GameObject& holder) {
  return AfterInstantiate(loader.Instantiate(path, &holder), path, holder);
}

engine::TemplateResult<LevelData*> LevelFile::Instantiate(engine::TemplateLoader& loader, const std::string& path,
                                                          engine::GameObject* parent) {
  return InstantiateAwake(loader, path, path, parent);
}

engine::TemplateResult<LevelData*> LevelFile::Instantiate(engine::TemplateLoader& loader, const engine::Template& parsed,
                                                          engine::GameObject* parent) {
  return InstantiateAwake(loader, parsed, parsed.Path(), parent);
}

}  // namespace game
