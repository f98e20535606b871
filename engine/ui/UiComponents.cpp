#include "engine/ui/UiComponents.h"

#include "engine/localization/LocalizedLabel.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine::ui {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<text::HorizontalAlign>("HorizontalAlign", {{"Left", text::HorizontalAlign::Left},
                                                                    {"Center", text::HorizontalAlign::Center},
                                                                    {"Right", text::HorizontalAlign::Right}});
  registry.RegisterEnum<text::VerticalAlign>("VerticalAlign", {{"Top", text::VerticalAlign::Top},
                                                                {"Middle", text::VerticalAlign::Middle},
                                                                {"Bottom", text::VerticalAlign::Bottom}});
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution",
             [](Canvas& c, FieldReader& r) {
               Vec2 size;
               if (!r.Read(size)) return false;
               if (!(size.x > 0.0f) || !(size.y > 0.0f)) return r.Fail("must be positive");
               c.SetReferenceResolution(size);
               return true;
             })
      .Property("matchWidthOrHeight", &Canvas::SetMatchWidthOrHeight)
      .Property("sortOrder", &Canvas::SetSortOrder);
  registry.Register<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::SetSizeDelta);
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
      .Field("fontSize",
             [](TextLabel& c, FieldReader& r) {
               float size = 0.0f;
               if (!r.Read(size)) return false;
               if (!(size > 0.0f)) return r.Fail("must be positive");
               c.SetFontSize(size);
               return true;
             })
      .Property("color", &TextLabel::SetColor)
      .Property("richText", &TextLabel::SetRichText)
      .Property("wordWrap", &TextLabel::SetWordWrap)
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
      .Property("raycastTarget", &TextLabel::SetRaycastTarget);
  registry.Register<Button>("Button").Property("interactable", &Button::SetInteractable);
  registry.Register<LocalizedLabel>("LocalizedLabel").Property("term", &LocalizedLabel::SetTerm);
}

}  // namespace engine::ui
