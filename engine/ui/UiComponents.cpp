#include "engine/ui/UiComponents.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/localization/LocalizedLabel.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine::ui {
namespace {

template <typename T, typename V>
std::function<bool(T&, FieldReader&)> Setter(void (T::*set)(V)) {
  return [set](T& c, FieldReader& r) {
    std::decay_t<V> value{};
    if (!r.Read(value)) return false;
    (c.*set)(std::move(value));
    return true;
  };
}

// A value read through a setter that must lie in [0, 1].
template <typename T>
std::function<bool(T&, FieldReader&)> UnitSetter(void (T::*set)(float)) {
  return [set](T& c, FieldReader& r) {
    float value = 0.0f;
    if (!r.Read(value)) return false;
    if (!(value >= 0.0f && value <= 1.0f)) return r.Fail("must lie between 0 and 1");
    (c.*set)(value);
    return true;
  };
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<text::HorizontalAlign>("HorizontalAlign", {{"Left", text::HorizontalAlign::Left},
                                                                   {"Center", text::HorizontalAlign::Center},
                                                                   {"Right", text::HorizontalAlign::Right}});
  registry.RegisterEnum<text::VerticalAlign>("VerticalAlign", {{"Top", text::VerticalAlign::Top},
                                                               {"Middle", text::VerticalAlign::Middle},
                                                               {"Bottom", text::VerticalAlign::Bottom}});
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", Setter(&RectTransform::SetAnchorMin))
      .Field("anchorMax", Setter(&RectTransform::SetAnchorMax))
      .Field("pivot", Setter(&RectTransform::SetPivot))
      .Field("anchoredPosition", Setter(&RectTransform::SetAnchoredPosition))
      .Field("sizeDelta", Setter(&RectTransform::SetSizeDelta));
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution",
             [](Canvas& c, FieldReader& r) {
               Vec2 size;
               if (!r.Read(size)) return false;
               if (!(size.x > 0.0f && size.y > 0.0f)) return r.Fail("must be positive");
               c.SetReferenceResolution(size);
               return true;
             })
      .Field("matchWidthOrHeight", UnitSetter(&Canvas::SetMatchWidthOrHeight))
      .Field("sortOrder", Setter(&Canvas::SetSortOrder));
  registry.Register<CanvasGroup>("CanvasGroup").Field("alpha", UnitSetter(&CanvasGroup::SetAlpha));
  registry.Register<Image>("Image")
      .Field("sprite", Setter(&Image::SetSprite))
      .Field("color", Setter(&Image::SetColor))
      .Field("raycastTarget", Setter(&Image::SetRaycastTarget));
  registry.Register<TextLabel>("TextLabel")
      .Field("text", Setter(&TextLabel::SetText))
      .Field("fontSize",
             [](TextLabel& c, FieldReader& r) {
               float size = 0.0f;
               if (!r.Read(size)) return false;
               if (!(size > 0.0f)) return r.Fail("must be positive");
               c.SetFontSize(size);
               return true;
             })
      .Field("color", Setter(&TextLabel::SetColor))
      .Field("richText", Setter(&TextLabel::SetRichText))
      .Field("horizontal",
             [](TextLabel& c, FieldReader& r) {
               text::HorizontalAlign h{};
               if (!r.Read(h)) return false;
               c.SetAlignment(h, c.Style().vertical);
               return true;
             })
      .Field("vertical",
             [](TextLabel& c, FieldReader& r) {
               text::VerticalAlign v{};
               if (!r.Read(v)) return false;
               c.SetAlignment(c.Style().horizontal, v);
               return true;
             })
      .Field("wordWrap", Setter(&TextLabel::SetWordWrap))
      .Field("raycastTarget", Setter(&TextLabel::SetRaycastTarget));
  registry.Register<LocalizedLabel>("LocalizedLabel").Field("term", Setter(&LocalizedLabel::SetTerm));
  registry.Register<Button>("Button").Field("interactable", Setter(&Button::SetInteractable));
  registry.Register<Dropdown>("Dropdown")
      .Field("interactable", Setter(&Dropdown::SetInteractable))
      .Field("options",
             [](Dropdown& c, FieldReader& r) {
               std::vector<std::string> options;
               if (!r.Read(options)) return false;
               c.ClearOptions();
               c.AddOptions(options);
               return true;
             })
      .Field("caption", [](Dropdown& c, FieldReader& r) {
        Handle<TextLabel> caption;
        if (!r.Read(caption)) return false;
        c.SetCaption(caption.Get());
        return true;
      });
}

}  // namespace engine::ui
