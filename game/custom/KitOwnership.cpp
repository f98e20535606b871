/*
 * Answers ownership and wearing questions from the saved record and writes purchases into it.
 * Ownership is held twice, as a list of full-set keys and as a key list per slot, and the two
 * grants keep both in step from opposite ends: a full set is spread over the slots, while slot
 * purchases can add up to a full set. Nothing here saves; the caller has to do that after a grant.
 */
#include "game/custom/KitOwnership.h"

#include <algorithm>

#include "game/save/SaveData.h"

namespace game {
namespace {

bool Has(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Keeps a key list free of duplicates when the same kit is granted again.
void AddOnce(std::vector<std::string>& keys, const std::string& key) {
  if (!Has(keys, key)) keys.push_back(key);
}

const PartialCustomData* FirstOwned(const std::vector<PartialCustomData>& owned, CustomType slot) {
  for (const PartialCustomData& entry : owned)
    if (entry.CustomType == slot) return &entry;
  return nullptr;
}

// The reference points into the vector, so it must be used before the next entry is added: growth
// may move the elements.
PartialCustomData& FirstOwnedOrNew(std::vector<PartialCustomData>& owned, CustomType slot) {
  for (PartialCustomData& entry : owned)
    if (entry.CustomType == slot) return entry;
  return owned.emplace_back(slot);
}

}  // namespace

bool KitOwnership::OwnsFullSet(const SaveData& data, std::string_view key) {
  return data.BuyedCustomizationUI && Has(*data.BuyedCustomizationUI, key);
}

bool KitOwnership::IsSelected(const SaveData& data, std::string_view key) {
  return data.CurrentCustomizationUI && *data.CurrentCustomizationUI == key;
}

// Stops at the first slot that lacks the key. Owning it for Bomb but not for BG answers false for
// a row that covers both.
bool KitOwnership::SlotsOwn(const SaveData& data, const std::vector<CustomType>& slots, std::string_view key) {
  for (CustomType slot : slots) {
    const PartialCustomData* entry = data.BuyedCustomPartial ? FirstOwned(*data.BuyedCustomPartial, slot) : nullptr;
    if (entry == nullptr || !Has(entry->CustomKeys, key)) return false;
  }
  return true;
}

bool KitOwnership::SlotsWear(const SaveData& data, const std::vector<CustomType>& slots, std::string_view key) {
  for (CustomType slot : slots) {
    // Checked inside the loop so that an empty slot list still answers true when nothing is
    // recorded as worn.
    if (!data.CurrentCustomPartialKeys) return false;
    const auto& worn = *data.CurrentCustomPartialKeys;
    const auto it = std::find_if(worn.begin(), worn.end(), [slot](const PartialCustomEquipData& e) { return e.CustomType == slot; });
    if (it == worn.end() || it->Key != key) return false;
  }
  return true;
}

void KitOwnership::GrantFullSet(SaveData& data, const std::string& key) {
  if (!data.BuyedCustomizationUI) data.BuyedCustomizationUI.emplace();
  AddOnce(*data.BuyedCustomizationUI, key);
  if (!data.BuyedCustomPartial) data.BuyedCustomPartial.emplace();
  std::vector<PartialCustomData>& owned = *data.BuyedCustomPartial;
  // Goes through all existing entries, so a slot listed twice gets the key in both; the loop below
  // then adds only the slots that have no entry.
  for (PartialCustomData& entry : owned) AddOnce(entry.CustomKeys, key);
  for (int i = 0; i < kCustomTypeCount; ++i) {
    const auto slot = static_cast<CustomType>(i);
    if (FirstOwned(owned, slot) == nullptr) AddOnce(owned.emplace_back(slot).CustomKeys, key);
  }
}

bool KitOwnership::GrantToSlots(SaveData& data, const std::string& key, const std::vector<CustomType>& slots) {
  if (!data.BuyedCustomPartial) data.BuyedCustomPartial.emplace();
  std::vector<PartialCustomData>& owned = *data.BuyedCustomPartial;
  for (CustomType slot : slots) AddOnce(FirstOwnedOrNew(owned, slot).CustomKeys, key);

  // Every entry of a slot other than the characters' owns the key, and each such slot has one.
  for (int i = 0; i < kCustomTypeCount; ++i) {
    const auto slot = static_cast<CustomType>(i);
    // The all_of test below sees only entries that exist, so a slot with no entry at all has to be
    // caught here.
    if (!IsCharacterSlot(slot) && FirstOwned(owned, slot) == nullptr) return false;
  }
  const bool everySlot = std::all_of(owned.begin(), owned.end(), [&key](const PartialCustomData& e) {
    return IsCharacterSlot(e.CustomType) || Has(e.CustomKeys, key);
  });
  // A set that is already owned answers false, which keeps true for the one grant that completes
  // it. If the key is owned for slots 0 to 8, granting Line (9) completes it, even with neither
  // character slot owned.
  if (!everySlot || OwnsFullSet(data, key)) return false;
  if (!data.BuyedCustomizationUI) data.BuyedCustomizationUI.emplace();
  // Needs no duplicate check, since OwnsFullSet has just found the key missing.
  data.BuyedCustomizationUI->push_back(key);
  return true;
}

}  // namespace game
