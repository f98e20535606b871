/*
 * Passes clicks on a shop tab to the shop and plays the tab's selected or unselected look. The
 * _selected flag records the current look, and Activate and Deactivate act only when it changes.
 */
#include "game/screens/CategoryButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/screens/ShopScreen.h"

namespace game {

// Called by both Start and Look, whichever comes first; fields that are already set are left
// alone, so repeating it is harmless.
void CategoryButton::FillEmptyFields() {
  if (!_thisTransform) _thisTransform = Owner().GetComponent<engine::ui::RectTransform>();
  if (!_btn) _btn = Owner().GetComponent<engine::ui::Button>();
}

void CategoryButton::Start() {
  FillEmptyFields();
  if (engine::ui::Button* button = _btn.Get()) button->OnClick().AddListener(engine::Bind(this, &CategoryButton::OpenCategory));
  else engine::Log::Error("CategoryButton " + Owner().Path() + ": no button to listen to");
}

// Leaves the tab's own look alone; that changes only through Activate, Deactivate or ChangeState.
void CategoryButton::OpenCategory() {
  if (ShopScreen* screen = _screen.Get()) screen->SwichCategory(_category);
  else engine::Log::Error("CategoryButton " + Owner().Path() + ": no shop to switch");
}

void CategoryButton::Activate() {
  // Without this check, selecting the current tab again would start needless tweens.
  if (_selected) return;
  _selected = true;
  Look(1.0f, 1.0f);
}

void CategoryButton::Deactivate() {
  if (!_selected) return;
  _selected = false;
  Look(0.0f, kUnselectedScale);
}

void CategoryButton::ChangeState(bool isActive) {
  if (isActive) Activate();
  else Deactivate();
}

void CategoryButton::Look(float shineOn, float scale) {
  FillEmptyFields();
  if (engine::ui::Image* on = _shineOn.Get()) engine::tween::FadeAlpha(on, shineOn, kLookSeconds);
  // The two shines are complementary: Deactivate passes 0, so the bright one fades to 0 and this
  // one to 1.
  if (engine::ui::Image* off = _shineOff.Get()) engine::tween::FadeAlpha(off, 1.0f - shineOn, kLookSeconds);
  if (engine::ui::RectTransform* rect = _thisTransform.Get()) engine::tween::ScaleUniform(&rect->Owner(), scale, kLookSeconds);
}

void CategoryButton::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CategoryButton>("CategoryButton")
      .Field("_category", &CategoryButton::_category)
      .Field("_thisTransform", &CategoryButton::_thisTransform)
      .Field("_shineOn", &CategoryButton::_shineOn)
      .Field("_shineOff", &CategoryButton::_shineOff)
      .Field("_btn", &CategoryButton::_btn)
      .Field("_screen", &CategoryButton::_screen)
      .Field("_selected", &CategoryButton::_selected);
}

}  // namespace game
