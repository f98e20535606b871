#pragma once
// Registers the UI components with the template registry under their class names, so that screens
// can be authored as template files:
//
//   RectTransform   anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y] each)
//   Canvas          referenceResolution, matchWidthOrHeight, sortOrder
//   CanvasGroup     alpha, interactable, blocksRaycasts
//   RectMask        (no fields)
//   Image           sprite (content path, "" for a plain rectangle), color, raycastTarget
//   TextLabel       text, fontSize, color, richText, wordWrap, raycastTarget,
//                   horizontal ("Left", "Center", "Right"), vertical ("Top", "Middle", "Bottom")
//   Button          interactable
//   ScrollRect      content, viewport ({"ref": id} of an object with a RectTransform), horizontal,
//                   vertical, movementType ("Unrestricted", "Elastic", "Clamped"), elasticity,
//                   inertia, decelerationRate
//   Slider          interactable, range ([min, max]), value, fillRect, handleRect ({"ref": id} of
//                   the fill's and the handle's objects)
//   PointerEvents   (no fields)
//   LocalizedLabel  term: the label on the same object shows its translation
//   Dropdown        interactable, options (strings), caption ({"ref": id} of the label showing the
//                   chosen option)
//   RawImage        color, raycastTarget (its picture is given at run time)
//   AspectRatioFitter  mode ("WidthControlsHeight", "HeightControlsWidth", "FitInParent"),
//                   aspectRatio (width over height, positive)
//
// Each value goes through the component's setter, so it is checked as a run-time change would be.

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
