#pragma once
// What the saved record says about the kits a player owns and wears, and the shop's grants.
//
// Reads take lists that the record holds as null as empty: nothing owned, nothing worn. Grants make
// what they need (a null list, a slot without an owned entry), so a paid purchase is always
// recorded, and add a key to an owned list only when it is not there yet: a late rewarded answer
// for a set bought meanwhile adds nothing twice. Keys compare exactly, case-sensitive; "first"
// means in list order.

#include <string>
#include <string_view>
#include <vector>

#include "game/custom/CustomType.h"

namespace game {

struct SaveData;

class KitOwnership {
 public:
  // The full set `key` is owned: it stands in BuyedCustomizationUI.
  static bool OwnsFullSet(const SaveData& data, std::string_view key);
  // The full set `key` is the last one put on (CurrentCustomizationUI), whatever the slots wear now.
  static bool IsSelected(const SaveData& data, std::string_view key);
  // For every listed slot, its first owned entry holds `key`; true for no slots.
  static bool SlotsOwn(const SaveData& data, const std::vector<CustomType>& slots, std::string_view key);
  // For every listed slot, its first worn entry is `key`; true for no slots.
  static bool SlotsWear(const SaveData& data, const std::vector<CustomType>& slots, std::string_view key);

  // A full set bought: `key` joins BuyedCustomizationUI and every owned entry, and every slot
  // without an owned entry gets one that owns it.
  static void GrantFullSet(SaveData& data, const std::string& key);
  // A category row bought: the first owned entry of each listed slot gets `key` (a slot without
  // one gets one). When afterwards every slot but the two character slots owns it, the full set is
  // granted too (BuyedCustomizationUI only). Answers whether that happened now.
  static bool GrantToSlots(SaveData& data, const std::string& key, const std::vector<CustomType>& slots);

  static constexpr bool IsCharacterSlot(CustomType slot) {
    return slot == CustomType::CharacterSimba || slot == CustomType::CharacterMarmon;
  }
};

}  // namespace game
