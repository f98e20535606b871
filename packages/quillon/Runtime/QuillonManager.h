#pragma once
// The age screen: on a first run the player picks an age on the snapping list and confirms it with
// the apply button; the age is stored as the preference "user_age", announced through
// OnApplyUserAge, and the screen destroys its own object. On later runs (with _autoDestory) the
// screen destroys its own object at once, at the end of its first frame, without asking.
//
// The screen's object is kept across scene loads while it lives; it belongs at a scene root, with
// its own canvas.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "packages/quillon/Runtime/AgeOption.h"
#include "packages/quillon/Runtime/SnapScrolling.h"

namespace engine {
class ComponentRegistry;
}

namespace Velmora::Quillon {

class QuillonManager : public engine::Component {
 public:
  static constexpr const char* USER_AGE_PROPERTY_NAME = "user_age";

  // Raised with the confirmed age, after it has been stored. A listener that fails is logged and the
  // screen still goes.
  static inline engine::Event<int> OnApplyUserAge;

  // Authored. With it the screen destroys itself when an age is stored and after each confirm.
  bool _autoDestory = true;
  engine::Handle<SnapScrolling> _snapScrollingAge;
  engine::Handle<engine::ui::Button> _applyButton;
  engine::Handle<engine::ui::TextLabel> _applyText;
  engine::Handle<engine::ui::TextLabel> _infoMessage;

  // True when the preference store holds "user_age" (whatever its value); age is the stored
  // integer, or 0 without the key.
  static bool TryGetUserAge(int& age);
  static bool IsAgeReady();

  // For the host application: replaces the two authored texts.
  void LocalizeQuillon(const std::string& applyText, const std::string& infoMessage);

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ApplyUserAge();
  void AgeOptionChangeHandler(AgeOption* entry);
};

// Registers AgeOption, SnapScrolling and QuillonManager with a template registry.
void RegisterQuillonComponents(engine::ComponentRegistry& registry);

}  // namespace Velmora::Quillon
