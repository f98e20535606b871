#pragma once
// What the shop's full-set cards and category rows share: the saved record once it has loaded,
// showing and hiding their buttons, wiring them, their price labels, and the price table field.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/custom/PriceConfig.h"

namespace game {

class SaveController;

class ShopWidgets {
 public:
  // The save controller once its record has loaded; none before.
  static SaveController* LoadedSave();
  // Shows or hides the button's object; nothing for an empty handle.
  static void Show(const engine::Handle<engine::ui::Button>& button, bool shown);
  // Adds a run-time click listener; an empty handle is logged (`who` names the card or row).
  static void Wire(const engine::Handle<engine::ui::Button>& button, engine::Listener<void()> handler,
                   std::string_view who);
  // The label shows the price and the coin sprite, `between` them; nothing for an empty handle.
  static void SetPrice(const engine::Handle<engine::ui::TextLabel>& label, int price, std::string_view between);

  // Template field reader of a price table member: a price file under content/ (an absolute path,
  // ".." or a link that leads out is refused).
  template <typename T, std::shared_ptr<const PriceConfig> T::*Member>
  static bool ReadPriceConfig(T& component, engine::FieldReader& reader) {
    std::string path;
    if (!reader.Read(path)) return false;
    std::string why;
    std::shared_ptr<const PriceConfig> config = Load(path, why);
    if (config == nullptr) return reader.Fail("cannot read the prices: " + why);
    component.*Member = std::move(config);
    return true;
  }

 private:
  static std::shared_ptr<const PriceConfig> Load(const std::string& path, std::string& why);
};

}  // namespace game
