#pragma once
// Registers the UI widgets with the template registry under their class names, so that scenes
// can author whole screens:
//
//   Canvas          referenceResolution [w, h], matchWidthOrHeight (0..1), sortOrder
//   RectTransform   anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y] each)
//   CanvasGroup     alpha
//   Image           sprite ("ui/button.svg"; empty: a plain rectangle), color, raycastTarget
//   TextLabel       text, fontSize, color, richText, wordWrap, horizontal ("Left", "Center",
//                   "Right"), vertical ("Top", "Middle", "Bottom"), raycastTarget
//   Button          interactable
//   LocalizedLabel  term (the label on the same object shows its translation)

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
