#pragma once
// A tab button of the shop: a click switches the shop to its category. The selected look has the
// bright shine and full size, the unselected one the dim shine at 0.87 of the size; a change of look
// fades and scales over 0.3 s (not awaited; a quick second switch starts new tweens beside them).

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ShopCategory.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ShopScreen;

class CategoryButton : public engine::Component {
 public:
  static constexpr float kLookSeconds = 0.3f;
  static constexpr float kUnselectedScale = 0.87f;

  // Authored.
  ShopCategory _category = ShopCategory::Shop;
  // Scaled by the look; when left empty, the rectangle of the button's own object.
  engine::Handle<engine::ui::RectTransform> _thisTransform;
  // Shown (alpha 1) while selected, and while not selected.
  engine::Handle<engine::ui::Image> _shineOn;
  engine::Handle<engine::ui::Image> _shineOff;
  // When left empty, the button on the same object.
  engine::Handle<engine::ui::Button> _btn;
  engine::Handle<ShopScreen> _screen;
  // Whether the button has the selected look now; authored to match the authored look.
  bool _selected = false;

  bool IsActive() const { return _selected; }
  ShopCategory Category() const { return _category; }

  // Listens to its button's clicks, once.
  void Start() override;

  void Activate();
  void Deactivate();
  void ChangeState(bool isActive);

  // Template fields: _category, _thisTransform, _shineOn, _shineOff, _btn, _screen, _selected.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OpenCategory();
  void Look(float shineOn, float scale);
  // The shop switches tabs before its first frame too, so the empty fields are filled when needed.
  void FillEmptyFields();
};

}  // namespace game
