#pragma once
// A level is a template file under content/levels/ (the engine's template format) whose root
// carries LevelData. Reading one runs the level's authoring steps before anything of it wakes:
// every interactable and the fall zone fill their empty references with their own components
// (OnAuthoring; a prop with _isActivated goes to sleep, "Inactive"), then
// LevelData::UpdateDependencies finds the line creator, refills the level's lists from its
// children (Configure) and lets the line creator find its line (SetDepencies). The lists a file
// authors itself are therefore replaced by what its tree holds.

#include <string>

#include "engine/templates/TemplateError.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Template;
class TemplateLoader;
}  // namespace engine

namespace game {

class LevelData;

class LevelFile {
 public:
  // Everything a level file may name: the render and physics components, the level-play
  // components and LevelData.
  static void RegisterComponents(engine::ComponentRegistry& registry);

  // Instantiates the file under `parent` (nullptr: a scene root), authoring steps done. The file
  // must have LevelData on its root; otherwise nothing is left in the scene and the error names
  // the file.
  static engine::TemplateResult<LevelData*> Instantiate(engine::TemplateLoader& loader, const std::string& path,
                                                        engine::GameObject* parent);
  // The same from a file already parsed (the level controller keeps its templates parsed).
  static engine::TemplateResult<LevelData*> Instantiate(engine::TemplateLoader& loader, const engine::Template& parsed,
                                                        engine::GameObject* parent);
  // The same, left inactive under `holder` (which must be inactive): nothing of the level wakes.
  // What the level checker reads.
  static engine::TemplateResult<LevelData*> InstantiateAsleep(engine::TemplateLoader& loader, const std::string& path,
                                                              engine::GameObject& holder);
};

}  // namespace game
