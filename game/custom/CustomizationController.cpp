/*
 * Turns the worn keys of the saved record into what is seen on screen. Both equip methods write
 * the record, save it and then call ForceUpdateCustom, which dresses the images, the remembered
 * level objects, the line and the characters anew. Each of these asks KitOf for its slot's kit,
 * and KitOf goes through WornKey to the record, so nothing here keeps a second copy of what is
 * worn. SetCustom and SetCharacters hand over a level's objects and dress them on the spot;
 * holding them as handles lets later equips skip those that are gone.
 */
#include "game/custom/CustomizationController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/boot/BootFields.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/save/SaveController.h"

namespace game {

engine::Task<> CustomizationController::Boot() {
  engine::Handle<CustomizationController> self(this);
  // A controller that is already bound is kept; the shared instance is only the fallback.
  if (!_saveController) _saveController = SaveController::instance;
  SaveController* save = _saveController.Get();
  if (save == nullptr) {
    engine::Log::Error("CustomizationController: no save controller to read the worn kits from; not booted");
    // Leaves before BaseBoot::Boot, so neither the event listeners nor the base's boot step run in
    // this case.
    co_return;
  }
  // Comes before the listeners are added and before the first dressing: SetPartialCustom rewrites
  // existing entries only, so a slot without one could not be equipped.
  RepairSlotLists(save->SaveData);
  save->ForceSave(true);  // also when nothing was repaired
  _currentCustomizationKey = save->SaveData.CurrentCustomizationUI.value_or(kBaseKey);
  OnSetCustomAll.Add(engine::Bind(this, &CustomizationController::SetCurretnCustom));
  OnSetCustomPartial.Add(engine::Bind(this, &CustomizationController::SetPartialCustom));
  ForceUpdateCustom();
  engine::Task<> base = BaseBoot::Boot();
  co_await base;
}

// Appends an entry for each slot that a short list lacks and leaves existing entries and their
// order alone. A worn list of 10 distinct slots without BG and Line gets those two at its end,
// both wearing "Base", and then holds 12. A null list is created first and so receives all 12.
void CustomizationController::RepairSlotLists(SaveData& data) {
  // A list of a full slot count or more is left alone, even with a slot missing from it.
  if (!data.CurrentCustomPartialKeys) data.CurrentCustomPartialKeys.emplace();
  std::vector<PartialCustomEquipData>& worn = *data.CurrentCustomPartialKeys;
  if (worn.size() < static_cast<std::size_t>(kCustomTypeCount)) {
    for (int i = 0; i < kCustomTypeCount; ++i) {
      const auto slot = static_cast<CustomType>(i);
      if (std::none_of(worn.begin(), worn.end(), [slot](const PartialCustomEquipData& e) { return e.CustomType == slot; }))
        worn.emplace_back(slot, kBaseKey);
    }
  }
  if (!data.BuyedCustomPartial) data.BuyedCustomPartial.emplace();
  std::vector<PartialCustomData>& owned = *data.BuyedCustomPartial;
  // Same rule for the owned list, except that a new entry is built from its slot alone and is
  // given no key here.
  if (owned.size() < static_cast<std::size_t>(kCustomTypeCount)) {
    for (int i = 0; i < kCustomTypeCount; ++i) {
      const auto slot = static_cast<CustomType>(i);
      if (std::none_of(owned.begin(), owned.end(), [slot](const PartialCustomData& e) { return e.CustomType == slot; }))
        owned.emplace_back(slot);
    }
  }
}

void CustomizationController::SetCharacters(const std::vector<engine::Handle<BaseCharacter>>& list) {
  _characters = list;
  SetCharactersView();
}

void CustomizationController::SetCustom(const std::vector<ICustomObject*>& objs, LineCreator* lineCreator) {
  std::vector<engine::Handle<engine::Component>> saved;
  // A cross-cast from the interface to the component base, which works only on the object's real
  // type. An object that is no Component becomes null here and is skipped when dressing.
  saved.reserve(objs.size());
  // Kept as handles: the objects go with their level, and an equip may come long after.
  for (ICustomObject* obj : objs) saved.emplace_back(dynamic_cast<engine::Component*>(obj));
  _savedList = std::move(saved);
  // Without a line creator the one remembered earlier stays bound and is not dressed again here.
  if (lineCreator != nullptr) {
    _lineCreator = lineCreator;
    SetLine(*lineCreator);
  }
  DressSavedObjects();
}

// Writes both the full-set key and the key of every worn entry, the two character slots included,
// so earlier per-slot choices are overwritten. If the worn list is null it stays null, and WornKey
// then answers "Base" for all slots whatever key was given.
void CustomizationController::SetCurretnCustom(std::string key) {
  SaveController* save = _saveController.Get();
  if (save == nullptr) {
    engine::Log::Error(engine::StrCat("CustomizationController: not booted; \"", key, "\" is not worn"));
    return;
  }
  save->SaveData.CurrentCustomizationUI = key;
  if (save->SaveData.CurrentCustomPartialKeys)
    for (PartialCustomEquipData& entry : *save->SaveData.CurrentCustomPartialKeys) entry.Key = key;
  save->ForceSave(true);
  ForceUpdateCustom();
}

// Changes only the listed slots and leaves CurrentCustomizationUI as it was, so the selected full
// set can differ from what the slots wear. A listed slot without an entry is passed over.
void CustomizationController::SetPartialCustom(std::string key, std::vector<CustomType> types) {
  SaveController* save = _saveController.Get();
  if (save == nullptr) {
    engine::Log::Error(engine::StrCat("CustomizationController: not booted; \"", key, "\" is not worn"));
    return;
  }
  if (save->SaveData.CurrentCustomPartialKeys) {
    std::vector<PartialCustomEquipData>& worn = *save->SaveData.CurrentCustomPartialKeys;
    for (CustomType slot : types) {
      // Rewrites the first match because WornKey reads the first match; changing a later duplicate
      // would show nothing.
      auto it = std::find_if(worn.begin(), worn.end(), [slot](const PartialCustomEquipData& e) { return e.CustomType == slot; });
      if (it != worn.end()) it->Key = key;
    }
  }
  save->ForceSave(true);
  ForceUpdateCustom();
}

// Dresses everything known from the current record. A destroyed object or a slot without any kit
// is skipped and does not stop the walk.
void CustomizationController::ForceUpdateCustom() {
  for (const engine::Handle<OtherCustomObject>& handle : _objects) {
    OtherCustomObject* image = handle.Get();
    if (image == nullptr) continue;
    const CustomType slot = image->_customType();
    const CustomData* kit = KitOf(slot);
    if (kit == nullptr) continue;
    const engine::Sprite picture = ElementSprite(*kit, slot);
    // The sprite renderer wins when both are set. A UI image takes the texture only, so the kit's
    // size and pivot play no part there.
    if (engine::SpriteRenderer* renderer = image->_spriteRenderer().Get()) ShowOn(*renderer, picture);
    else if (engine::ui::Image* ui = image->_image.Get()) ui->SetSprite(picture.texture);
  }
  // DressSavedObjects dereferences the optional list without a check, so it may run only once
  // SetCustom has filled it.
  if (_savedList) DressSavedObjects();
  if (LineCreator* line = _lineCreator.Get()) SetLine(*line);
  SetCharactersView();
}

void CustomizationController::DressSavedObjects() {
  for (const engine::Handle<engine::Component>& handle : *_savedList) {
    auto* obj = dynamic_cast<ICustomObject*>(handle.Get());
    if (obj == nullptr) continue;
    const CustomType slot = obj->_customType();
    const CustomData* kit = KitOf(slot);
    if (kit == nullptr) continue;
    // Chosen by the slot value, not by the object's class: anything set to Ground is offered the
    // shape, and its sprite renderer is left untouched.
    if (slot == CustomType::Ground) {
      // Only ground pieces take a shape; any other object logs that it cannot, and the rest are
      // still dressed.
      obj->SetCustomObj(kit->CustomShape);
    } else if (engine::SpriteRenderer* renderer = obj->_spriteRenderer().Get()) {
      ShowOn(*renderer, ElementSprite(*kit, slot));
    }
  }
}

// Without a kit or a renderer the line keeps the material it has.
void CustomizationController::SetLine(LineCreator& lineCreator) {
  const CustomData* kit = KitOf(CustomType::Line);
  engine::LineRenderer* renderer = lineCreator._lineRenderer.Get();
  if (kit != nullptr && renderer != nullptr) renderer->SetMaterial(kit->CustomMaterial);
}

// Each kind has its own slot and its own part of the kit, so the two can wear different kits at
// once: Marmon takes MarmonData from one, Simba takes SimbaData from the other. Characters of any
// other type are left alone.
void CustomizationController::SetCharactersView() {
  if (!_characters) return;
  for (const engine::Handle<BaseCharacter>& handle : *_characters) {
    BaseCharacter* character = handle.Get();
    if (character == nullptr) continue;
    // Applied in any state: a destroyed character plays its destruction again.
    if (character->CharacterType() == CharacterType::Marmon) {
      if (const CustomData* kit = KitOf(CustomType::CharacterMarmon)) character->SetView(kit->MarmonData);
    } else if (character->CharacterType() == CharacterType::Simba) {
      if (const CustomData* kit = KitOf(CustomType::CharacterSimba)) character->SetView(kit->SimbaData);
    }
  }
}

// The first entry of the slot decides. No record, a null list and a slot without an entry all read
// as "Base", so callers need no case of their own for them.
std::string CustomizationController::WornKey(CustomType slot) const {
  const SaveController* save = _saveController.Get();
  if (save == nullptr || !save->SaveData.CurrentCustomPartialKeys) return kBaseKey;
  for (const PartialCustomEquipData& entry : *save->SaveData.CurrentCustomPartialKeys)
    if (entry.CustomType == slot) return entry.Key;
  return kBaseKey;
}

// Tries the worn key first, then "Base". With "Base" and "Gold" loaded, a slot wearing "Old" gets
// the "Base" kit and one warning. The returned pointer is owned by _datas, so it must not be kept
// past a change of that list.
const CustomData* CustomizationController::KitOf(CustomType slot) {
  const std::string key = WornKey(slot);
  const auto find = [this](std::string_view wanted) -> const CustomData* {
    for (const std::shared_ptr<const CustomData>& kit : _datas)
      if (kit != nullptr && kit->CustomKey == wanted) return kit.get();
    return nullptr;
  };
  if (const CustomData* kit = find(key)) return kit;
  const CustomData* base = find(kBaseKey);
  // insert reports true only the first time a key goes in, which limits the message to one per key
  // however many slots wear it.
  if (reportedKeys_.insert(key).second) {
    if (base != nullptr)
      engine::Log::Warning(engine::StrCat("CustomizationController: no kit \"", key, "\" is loaded; what wears it shows \"",
                                          kBaseKey, "\""));
    else
      engine::Log::Error(engine::StrCat("CustomizationController: neither \"", key, "\" nor \"", kBaseKey,
                                        "\" is loaded; what wears it keeps its look"));
  }
  return base;
}

// The first element for the slot wins. The empty sprite returned otherwise makes ShowOn clear the
// renderer.
engine::Sprite CustomizationController::ElementSprite(const CustomData& kit, CustomType slot) {
  for (const CustomElement& element : kit.CustomElements)
    if (element.CustomType == slot) return element.Sprite;
  return {};
}

void CustomizationController::ShowOn(engine::SpriteRenderer& renderer, const engine::Sprite& picture) {
  engine::Sprite shown = picture;
  const engine::Sprite& current = renderer.GetSprite();
  // Size and pivot are carried over only when both sprites hold something. A 4 by 4 picture put on
  // a sprite of size 2 by 2 is shown at 2 by 2; on an empty renderer it is shown at 4 by 4.
  if (!picture.IsEmpty() && !current.IsEmpty()) {
    shown.size = current.size;
    shown.pivot = current.pivot;
  }
  renderer.SetSprite(std::move(shown));
}

void CustomizationController::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<CustomizationController>("CustomizationController");
  WithBootFields(registration)
      .Field("_datas",
             [](CustomizationController& c, engine::FieldReader& r) {
               std::string path;
               if (!r.Read(path)) return false;
               // The path is checked before the kit list is asked for, so a refused name never
               // gets as far as GetList.
               if (std::string why = CharacterViewDataFile::WhyNotNamable(path); !why.empty())
                 return r.Fail("\"" + path + "\": " + why);
               engine::TemplateResult<std::shared_ptr<const CustomDataList>> kits = CustomDataFile::GetList(path);
               if (!kits) return r.Fail("cannot read the kits: " + kits.Error().Message());
               // Copies the list of shared pointers, not the kits themselves, so this component
               // keeps its kits alive by itself.
               c._datas = *kits.Value();
               return true;
             })
      .Field("_objects", &CustomizationController::_objects)
      .Field("_currentCustomizationKey", &CustomizationController::_currentCustomizationKey);
}

}  // namespace game
