#pragma once
// Registers the UI components with the template registry under their class names, so that panels
// are authored as JSON like levels:
//
//   RectTransform   anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y], canvas units)
//   Canvas          referenceResolution, matchWidthOrHeight (0..1), sortOrder
//   CanvasGroup     alpha (0..1)
//   Image           sprite (a content path, "" for a plain rectangle), color, raycastTarget
//   TextLabel       text, fontSize, color, richText, horizontal ("Left", "Center", "Right"),
//                   vertical ("Top", "Middle", "Bottom"), wordWrap, raycastTarget
//   LocalizedLabel  term
//   Button          interactable
//   Dropdown        interactable, options (an array of strings), caption ({"ref": id} of a TextLabel)
//
// Each value goes through the component's setter, as a run-time change would.

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
