#include "engine/ui/UiComponents.h"

#include <cmath>
#include <string>

#include "engine/localization/LocalizedLabel.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"

namespace engine::ui {
namespace {

// A number that must be finite and, with positive set, above zero.
template <typename T>
std::function<bool(T&, FieldReader&)> FiniteFloat(void (T::*set)(float), bool positive) {
  return [set, positive](T& c, FieldReader& r) {
    float value = 0.0f;
    if (!r.Read(value)) return false;
    if (!std::isfinite(value)) return r.Fail("must be a finite number");
    if (positive && !(value > 0.0f)) return r.Fail("must be positive");
    (c.*set)(value);
    return true;
  };
}

// A reference to an object's RectTransform, set through a setter that takes a raw pointer.
template <typename T>
std::function<bool(T&, FieldReader&)> RectRef(void (T::*set)(RectTransform*)) {
  return [set](T& c, FieldReader& r) {
    Handle<RectTransform> rect;
    if (!r.Read(rect)) return false;
    (c.*set)(rect.Get());
    return true;
  };
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<ScrollRect::MovementType>("MovementType", {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                                    {"Elastic", ScrollRect::MovementType::Elastic},
                                                                    {"Clamped", ScrollRect::MovementType::Clamped}});
  registry.RegisterEnum<text::HorizontalAlign>(
      "HorizontalAlign",
      {{"Left", text::HorizontalAlign::Left}, {"Center", text::HorizontalAlign::Center}, {"Right", text::HorizontalAlign::Right}});
  registry.RegisterEnum<text::VerticalAlign>(
      "VerticalAlign",
      {{"Top", text::VerticalAlign::Top}, {"Middle", text::VerticalAlign::Middle}, {"Bottom", text::VerticalAlign::Bottom}});

  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", FieldSetter<RectTransform>(&RectTransform::SetAnchorMin))
      .Field("anchorMax", FieldSetter<RectTransform>(&RectTransform::SetAnchorMax))
      .Field("pivot", FieldSetter<RectTransform>(&RectTransform::SetPivot))
      .Field("anchoredPosition", FieldSetter<RectTransform>(&RectTransform::SetAnchoredPosition))
      .Field("sizeDelta", FieldSetter<RectTransform>(&RectTransform::SetSizeDelta));
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution",
             [](Canvas& c, FieldReader& r) {
               Vec2 size;
               if (!r.Read(size)) return false;
               if (!(size.x > 0.0f) || !(size.y > 0.0f)) return r.Fail("both sides must be positive");
               c.SetReferenceResolution(size);
               return true;
             })
      .Field("matchWidthOrHeight", FieldSetter<Canvas>(&Canvas::SetMatchWidthOrHeight))
      .Field("sortOrder", FieldSetter<Canvas>(&Canvas::SetSortOrder));
  registry.Register<CanvasGroup>("CanvasGroup").Field("alpha", FieldSetter<CanvasGroup>(&CanvasGroup::SetAlpha));
  registry.Register<Image>("Image")
      .Field("sprite", FieldSetter<Image>(&Image::SetSprite))
      .Field("color", FieldSetter<Image>(&Image::SetColor))
      .Field("raycastTarget", FieldSetter<Image>(&Image::SetRaycastTarget));
  registry.Register<TextLabel>("TextLabel")
      .Field("text", FieldSetter<TextLabel>(&TextLabel::SetText))
      .Field("fontSize", FiniteFloat<TextLabel>(&TextLabel::SetFontSize, true))
      .Field("color", FieldSetter<TextLabel>(&TextLabel::SetColor))
      .Field("richText", FieldSetter<TextLabel>(&TextLabel::SetRichText))
      .Field("wordWrap", FieldSetter<TextLabel>(&TextLabel::SetWordWrap))
      .Field("raycastTarget", FieldSetter<TextLabel>(&TextLabel::SetRaycastTarget))
      .Field("horizontalAlign",
             [](TextLabel& c, FieldReader& r) {
               text::HorizontalAlign align{};
               if (!r.Read(align)) return false;
               c.SetAlignment(align, c.Style().vertical);
               return true;
             })
      .Field("verticalAlign", [](TextLabel& c, FieldReader& r) {
        text::VerticalAlign align{};
        if (!r.Read(align)) return false;
        c.SetAlignment(c.Style().horizontal, align);
        return true;
      });
  registry.Register<Button>("Button").Field("interactable", FieldSetter<Button>(&Button::SetInteractable));
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", RectRef<ScrollRect>(&ScrollRect::SetContent))
      .Field("viewport", RectRef<ScrollRect>(&ScrollRect::SetViewport))
      .Field("horizontal", FieldSetter<ScrollRect>(&ScrollRect::SetHorizontal))
      .Field("vertical", FieldSetter<ScrollRect>(&ScrollRect::SetVertical))
      .Field("movementType", FieldSetter<ScrollRect>(&ScrollRect::SetMovementType))
      .Field("elasticity", FiniteFloat<ScrollRect>(&ScrollRect::SetElasticity, true))
      .Field("inertia", FieldSetter<ScrollRect>(&ScrollRect::SetInertia))
      .Field("decelerationRate", FiniteFloat<ScrollRect>(&ScrollRect::SetDecelerationRate, false));
  registry.Register<PointerEvents>("PointerEvents");
  registry.Register<LocalizedLabel>("LocalizedLabel").Field("term", FieldSetter<LocalizedLabel>(&LocalizedLabel::SetTerm));
}

}  // namespace engine::ui
