#pragma once
// The one component that reads the worn kits and applies them: to the images outside the levels
// (menus, the drawing cursor), to the skinnable objects of the loaded level, to its line and to its
// characters of the two customizable kinds. It repairs the saved slot lists when it boots and
// offers the shop its two equip operations; every equip is saved at once and shown at once, on the
// level on screen too.
//
// Lookups read the record of the save controller bound at boot: a slot wears the key of its first
// entry in CurrentCustomPartialKeys ("Base" when it has none); a key names the first kit of _datas
// with that key. A key with no kit shows the "Base" kit (the saved key is left as it is), so a
// record that names a kit a later version dropped still shows a dressed level. Keys are only ever
// compared with the loaded kits' keys, never turned into file paths.
//
// A kit that lacks a slot's picture empties that slot's sprites. Objects keep their authored size:
// a kit gives the picture, and its sprite size is used only where the wearer had none.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "game/boot/BaseBoot.h"
#include "game/custom/CustomDataFile.h"
#include "game/custom/CustomType.h"
#include "game/custom/ICustomObject.h"
#include "game/custom/OtherCustomObject.h"
#include "game/level/BaseCharacter.h"
#include "game/level/LineCreator.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SaveController;
struct SaveData;

class CustomizationController : public BaseBoot {
 public:
  static constexpr const char* kBaseKey = "Base";

  // Authored: the kits, and the images outside the levels that wear them.
  CustomDataList _datas;
  std::vector<engine::Handle<OtherCustomObject>> _objects;
  // Set at boot to SaveData.CurrentCustomizationUI; nothing reads it.
  std::string _currentCustomizationKey = kBaseKey;

  // Nothing in the game raises these; SetCurretnCustom and SetPartialCustom listen from boot on.
  static inline engine::Event<std::string> OnSetCustomAll;
  static inline engine::Event<std::string, std::vector<CustomType>> OnSetCustomPartial;

  // Repairs and saves the slot lists, listens to the two events, dresses the images, and only then
  // waits its start delay. Without a save controller it logs an error and does nothing.
  engine::Task<> Boot() override;

  // Remembers the level's characters and dresses those of the two customizable kinds.
  void SetCharacters(const std::vector<engine::Handle<BaseCharacter>>& list);
  // Remembers the level's skinnable objects (and its line creator, when given) and dresses them.
  // Objects that cannot wear a slot's shape log their error and the walk goes on.
  void SetCustom(const std::vector<ICustomObject*>& objs, LineCreator* lineCreator);
  // Wears `key` on every slot, saves, re-dresses.
  void SetCurretnCustom(std::string key);
  // Wears `key` on the listed slots (the first entry of each), saves, re-dresses.
  void SetPartialCustom(std::string key, std::vector<CustomType> types);

  // Template fields: DelayInMS, _datas (a kit list file under content/), _objects,
  // _currentCustomizationKey.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ForceUpdateCustom();
  void SetLine(LineCreator& lineCreator);
  void SetCharactersView();
  void DressSavedObjects();
  static void RepairSlotLists(SaveData& data);

  // The key a slot wears, and the kit shown for it (none only when not even "Base" is loaded).
  std::string WornKey(CustomType slot) const;
  const CustomData* KitOf(CustomType slot);
  static engine::Sprite ElementSprite(const CustomData& kit, CustomType slot);
  static void ShowOn(engine::SpriteRenderer& renderer, const engine::Sprite& picture);

  // Absent until the first level loads.
  std::optional<std::vector<engine::Handle<engine::Component>>> _savedList;
  engine::Handle<LineCreator> _lineCreator;
  engine::Handle<SaveController> _saveController;
  std::optional<std::vector<engine::Handle<BaseCharacter>>> _characters;
  // Keys already reported as having no kit, so that every re-dress does not repeat it.
  std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace game
