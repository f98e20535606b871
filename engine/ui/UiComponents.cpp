/*
 * Tells the template registry which components exist and how each of their fields is read from a
 * template. Property entries name a setter directly, while Field entries carry a function that
 * reads the value, checks or converts it, and only then calls the setter. FiniteFloat and RectRef
 * build such functions for the two commonest cases. A field function returns false when reading or
 * checking fails, and the component then keeps what it had.
 */
#include "engine/ui/UiComponents.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/localization/LocalizedLabel.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine::ui {
namespace {

// A number that must be finite and, with positive set, above zero.
template <typename T>
std::function<bool(T&, FieldReader&)> FiniteFloat(void (T::*set)(float), bool positive) {
  // The setter and the flag are captured by value, because the function is kept by the registry
  // and runs long after FiniteFloat has returned.
  return [set, positive](T& c, FieldReader& r) {
    float value = 0.0f;
    if (!r.Read(value)) return false;
    // Checked before the sign, so that an infinite value is reported as not finite, and does not
    // pass as a positive number.
    if (!std::isfinite(value)) return r.Fail("must be a finite number");
    if (positive && !(value > 0.0f)) return r.Fail("must be positive");
    (c.*set)(value);
    return true;
  };
}

// A reference to an object's RectTransform, set through a setter that takes a raw pointer.
template <typename T>
std::function<bool(T&, FieldReader&)> RectRef(void (T::*set)(RectTransform*)) {
  // The reference is read into a handle first, since the setters take a plain pointer. A failed
  // read leaves the component's earlier rectangle in place.
  return [set](T& c, FieldReader& r) {
    Handle<RectTransform> rect;
    if (!r.Read(rect)) return false;
    (c.*set)(rect.Get());
    return true;
  };
}

}  // namespace

// The enums used by scroll areas and labels go in ahead of those components; their names are the
// strings a template may use for the values.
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
      .Property("anchorMin", &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::SetSizeDelta);
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution",
             [](Canvas& c, FieldReader& r) {
               Vec2 size;
               if (!r.Read(size)) return false;
               // Written as a negated comparison so that NaN is refused too: it is not above zero,
               // just as the 0 in [1920, 0] is not.
               if (!(size.x > 0.0f) || !(size.y > 0.0f)) return r.Fail("both sides must be positive");
               c.SetReferenceResolution(size);
               return true;
             })
      .Property("matchWidthOrHeight", &Canvas::SetMatchWidthOrHeight)
      .Property("sortOrder", &Canvas::SetSortOrder);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Property("alpha", &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
  registry.Register<RectMask>("RectMask");
  registry.Register<Image>("Image")
      .Property("sprite", &Image::SetSprite)
      .Property("color", &Image::SetColor)
      .Property("raycastTarget", &Image::SetRaycastTarget);
  registry.Register<TextLabel>("TextLabel")
      .Property("text", &TextLabel::SetText)
      .Field("fontSize", FiniteFloat<TextLabel>(&TextLabel::SetFontSize, true))
      .Property("color", &TextLabel::SetColor)
      .Property("richText", &TextLabel::SetRichText)
      .Property("wordWrap", &TextLabel::SetWordWrap)
      .Property("raycastTarget", &TextLabel::SetRaycastTarget)
      .Field("horizontal",
             [](TextLabel& c, FieldReader& r) {
               text::HorizontalAlign align{};
               if (!r.Read(align)) return false;
               // SetAlignment takes both directions at once, so the vertical one is passed back as
               // it stands. The two fields can therefore come in either order without undoing each
               // other.
               c.SetAlignment(align, c.Style().vertical);
               return true;
             })
      .Field("vertical", [](TextLabel& c, FieldReader& r) {
        text::VerticalAlign align{};
        if (!r.Read(align)) return false;
        // The mirror of the field above: the horizontal alignment is read back from the style and
        // kept.
        c.SetAlignment(c.Style().horizontal, align);
        return true;
      });
  registry.Register<Button>("Button").Property("interactable", &Button::SetInteractable);
  // Content and viewport are references to other objects' rectangles. Elasticity is a time and
  // must be above zero, while the deceleration rate may be 0, where none of the velocity is left
  // after a second.
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", RectRef<ScrollRect>(&ScrollRect::SetContent))
      .Field("viewport", RectRef<ScrollRect>(&ScrollRect::SetViewport))
      .Property("horizontal", &ScrollRect::SetHorizontal)
      .Property("vertical", &ScrollRect::SetVertical)
      .Property("movementType", &ScrollRect::SetMovementType)
      .Field("elasticity", FiniteFloat<ScrollRect>(&ScrollRect::SetElasticity, true))
      .Property("inertia", &ScrollRect::SetInertia)
      .Field("decelerationRate", FiniteFloat<ScrollRect>(&ScrollRect::SetDecelerationRate, false));
  // The value is clamped to the range in force when it is set. With the default 0 to 1, a value of
  // 5 becomes 1 and stays 1 if the range then grows to 0 to 10, so the range has to be applied
  // before the value.
  registry.Register<Slider>("Slider")
      .Property("interactable", &Slider::SetInteractable)
      .Field("range",
             [](Slider& c, FieldReader& r) {
               Vec2 range;
               if (!r.Read(range)) return false;
               // Stricter than SetRange, which swaps reversed ends and accepts equal ones: here
               // [10, 0] and [5, 5] are both reported as mistakes in the template.
               if (!std::isfinite(range.x) || !std::isfinite(range.y) || !(range.x < range.y))
                 return r.Fail("must be [min, max], finite, with min below max");
               c.SetRange(range.x, range.y);
               return true;
             })
      .Field("value", FiniteFloat<Slider>(&Slider::SetValue, false))
      .Field("fillRect", RectRef<Slider>(&Slider::SetFillRect))
      .Field("handleRect", RectRef<Slider>(&Slider::SetHandleRect));
  registry.Register<PointerEvents>("PointerEvents");
  registry.Register<LocalizedLabel>("LocalizedLabel").Property("term", &LocalizedLabel::SetTerm);
  registry.Register<Dropdown>("Dropdown")
      .Property("interactable", &Dropdown::SetInteractable)
      .Field("options",
             [](Dropdown& c, FieldReader& r) {
               std::vector<std::string> options;
               // The whole list is read before the old options are cleared, so a list that fails
               // to read leaves the dropdown as it was. Clearing first makes the template's list
               // replace the options instead of adding to them.
               if (!r.Read(options)) return false;
               c.ClearOptions();
               c.AddOptions(options);
               return true;
             })
      .Field("caption", [](Dropdown& c, FieldReader& r) {
        // Read as a handle to a label, not to a rectangle, which is why RectRef does not serve
        // here.
        Handle<TextLabel> caption;
        if (!r.Read(caption)) return false;
        c.SetCaption(caption.Get());
        return true;
      });
  // A raw image's picture is made at run time; a template gives only its look.
  registry.Register<RawImage>("RawImage")
      .Property("color", &RawImage::SetColor)
      .Property("raycastTarget", &RawImage::SetRaycastTarget);
  registry.RegisterEnum<AspectRatioFitter::Mode>("AspectMode",
                                                 {{"WidthControlsHeight", AspectRatioFitter::Mode::WidthControlsHeight},
                                                  {"HeightControlsWidth", AspectRatioFitter::Mode::HeightControlsWidth},
                                                  {"FitInParent", AspectRatioFitter::Mode::FitInParent}});
  // The ratio is width over height, so 1.5 means 300 by 200. Zero and negative ratios are refused.
  registry.Register<AspectRatioFitter>("AspectRatioFitter")
      .Property("mode", &AspectRatioFitter::SetMode)
      .Field("aspectRatio", FiniteFloat<AspectRatioFitter>(&AspectRatioFitter::SetAspectRatio, true));
}

}  // namespace engine::ui
