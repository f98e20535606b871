#include "game/screens/RegisterScreenComponents.h"

#include <cmath>

#include "engine/render/RenderFieldKinds.h"
#include "game/boot/BootFields.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OurGamesScreen.h"
#include "game/screens/PopupMessege.h"
#include "game/screens/RateUsScreen.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/UIStateMachine.h"

namespace engine {

template <>
struct FieldKind<game::OurBtnData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::OurBtnData& out) {
    game::OurBtnData entry = out;
    if (!ReadRecord(reader, value, {Key("Btn", entry.Btn), Key("AndroidUrl", entry.AndroidUrl), Key("IosUrl", entry.IosUrl)}))
      return false;
    out = std::move(entry);
    return true;
  }
};

template <>
struct FieldKind<game::ScrollObj> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::ScrollObj& out) {
    game::ScrollObj entry = out;
    if (!ReadRecord(reader, value, {Key("ShopCategory", entry.ShopCategory), Key("ScrollRect", entry.ScrollRect)}))
      return false;
    out = std::move(entry);
    return true;
  }
};

}  // namespace engine

namespace game {
namespace {

template <typename T>
engine::ComponentRegistration<T> RegisterPanel(engine::ComponentRegistry& registry, const char* name) {
  auto registration = registry.Register<T>(name);
  registration.Property("State", &BasePanel::SetState)
      .Field("Rect", &BasePanel::Rect)
      .Field("CanvasGroup", &BasePanel::CanvasGroup)
      .Field("IsOpen", &BasePanel::IsOpen);
  return registration;
}

}  // namespace

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  std::vector<std::pair<std::string, UIState>> states;
  for (int i = 0; i <= static_cast<int>(UIState::Lose); ++i)
    states.emplace_back(UIStateName(static_cast<UIState>(i)), static_cast<UIState>(i));
  registry.RegisterEnum<UIState>("UIState", std::move(states));

  RegisterPanel<BasePanel>(registry, "BasePanel");
  RegisterPanel<MainMenu>(registry, "MainMenu");
  RegisterPanel<LoadingScreen>(registry, "LoadingScreen")
      .Field("_duration",
             [](LoadingScreen& screen, engine::FieldReader& r) {
               float seconds = 0.0f;
               if (!r.Read(seconds)) return false;
               if (!std::isfinite(seconds) || seconds < 0.0f) return r.Fail("must be a number of seconds, not negative");
               screen._duration = seconds;
               return true;
             })
      .Field("_filledImage", &LoadingScreen::_filledImage);
  RegisterPanel<RateUsScreen>(registry, "RateUsScreen")
      .Field("_return", &RateUsScreen::_return)
      .Field("_rate", &RateUsScreen::_rate)
      .Field("_rateUrlIos", &RateUsScreen::_rateUrlIos)
      .Field("_rateUrlAndroid", &RateUsScreen::_rateUrlAndroid);
  RegisterPanel<OurGamesScreen>(registry, "OurGamesScreen")
      .Field("_btns", &OurGamesScreen::_btns)
      .Field("_return", &OurGamesScreen::_return);

  registry.RegisterEnum<ShopCategory>("ShopCategory", {{std::string(ShopCategoryName(ShopCategory::Shop)), ShopCategory::Shop},
                                                       {std::string(ShopCategoryName(ShopCategory::Custom)), ShopCategory::Custom}});
  RegisterPanel<ShopScreen>(registry, "ShopScreen")
      .Field("_return", &ShopScreen::_return)
      .Field("_coins", &ShopScreen::_coins)
      .Field("_scrolls", &ShopScreen::_scrolls)
      .Field("_btns", &ShopScreen::_btns);
  CategoryButton::Describe(registry);

  auto machine = registry.Register<UIStateMachine>("UIStateMachine");
  WithBootFields(machine)
      .Field("_panels", &UIStateMachine::_panels)
      .Field("_openedPanels", &UIStateMachine::_openedPanels)
      .Field("_blackList", &UIStateMachine::_blackList)
      .Field("_whiteList", &UIStateMachine::_whiteList);
  registry.Register<PopupMessege>("PopupMessege")
      .Field("_height", &PopupMessege::_height)
      .Field("_thisTransform", &PopupMessege::_thisTransform)
      .Field("_canvasGroup", &PopupMessege::_canvasGroup)
      .Field("_memssegeText", &PopupMessege::_memssegeText)
      .Field("_catSmile", &PopupMessege::_catSmile)
      .Field("_catSad", &PopupMessege::_catSad);
}

}  // namespace game
