/*
 * Walks from the widget's own object up through its parents, so one enabled canvas group with
 * interaction off stops the widgets beneath it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsUsable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent())
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->IsActiveAndEnabled() && !group->Interactable()) return false;
  return true;
}

}  // namespace engine::ui
