/*
 * Describes the screen components to the registry, so that authored data can fill them by key. The
 * FieldKind specialisations come first and teach the field reader the small records that some
 * components hold in lists. RegisterPanel then adds the keys common to panels and hands the
 * registration back, and RegisterScreenComponents chains each component's own keys on to it. The
 * quoted strings are what the authored data must spell, while the member pointers beside them say
 * where a value lands, so a key and its member can be renamed independently.
 */
#include "game/screens/RegisterScreenComponents.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/RenderFieldKinds.h"
#include "game/audio/AudioController.h"
#include "game/boot/BootFields.h"
#include "game/level/GameController.h"
#include "game/screens/BuyPopupScreen.h"
#include "game/screens/DailyReward.h"
#include "game/screens/EndGame.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LosingPanel.h"
#include "game/screens/MainMenu.h"
#include "game/screens/NextSphereShower.h"
#include "game/screens/OurGamesScreen.h"
#include "game/screens/PopupMessege.h"
#include "game/screens/RateUsScreen.h"
#include "game/screens/RatingScreen.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/UIStateMachine.h"
#include "game/screens/VersionView.h"
#include "game/screens/VictoryPanel.h"

namespace engine {

// Reads one record with a button and its two addresses. The record readers below follow the same
// pattern: read into a copy, then commit the copy as a whole.
template <>
struct FieldKind<game::OurBtnData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::OurBtnData& out) {
    // The copy starts from out, so whatever ReadRecord does not write keeps its earlier value, and
    // a failure halfway leaves out untouched.
    game::OurBtnData entry = out;
    if (!ReadRecord(reader, value, {Key("Btn", entry.Btn), Key("AndroidUrl", entry.AndroidUrl), Key("IosUrl", entry.IosUrl)}))
      return false;
    out = std::move(entry);
    return true;
  }
};

// Two members here share their names with types: entry.ShopCategory is the tab value and
// entry.ScrollRect is the handle to the area.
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

// Leaderboard rows as the scene authors them, and the booster popup's descriptions.
namespace {

// A 64-bit integer key of a record (the built-in kinds stop at 32 bits).
RecordKey Key64(const char* name, std::int64_t& member) {
  // The lambda holds a reference to the member and the bare name pointer, so the key must not
  // outlive the record it was made for. The reader below builds it inside the ReadRecord call,
  // while its local row is alive.
  return {name, [name, &member](FieldReader& r, const nlohmann::json& v, const std::string&) {
            // The JSON library counts unsigned numbers as integers too, so the upper bound needs
            // its own test: 9223372036854775807 is accepted, while 9223372036854775808 would not
            // fit the signed member and is refused. A number written as 5.0 is a float and is
            // refused as well. The member is written only after both tests.
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > INT64_MAX))
              return r.Fail(std::string(name) + ": expected a 64-bit integer, got " + FieldReader::Describe(v));
            member = v.get<std::int64_t>();
            return true;
          }};
}

}  // namespace

// Record and Rank go through Key64 because they are 64-bit members, and the ordinary Key has no
// kind for them.
template <>
struct FieldKind<game::RaitingData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::RaitingData& out) {
    game::RaitingData row = out;
    if (!ReadRecord(reader, value,
                    {Key("ThisPlayer", row.ThisPlayer), Key("Name", row.Name), Key64("Record", row.Record), Key64("Rank", row.Rank)}))
      return false;
    out = std::move(row);
    return true;
  }
};

// Committed whole like the records above: if Image reads well and Type then fails, out keeps both
// its old image and its old type.
template <>
struct FieldKind<game::BoostersDescription> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::BoostersDescription& out) {
    game::BoostersDescription entry = out;
    if (!ReadRecord(reader, value, {Key("Image", entry.Image), Key("Description", entry.Description), Key("Type", entry.Type)}))
      return false;
    out = std::move(entry);
    return true;
  }
};

// Only the record itself is read here. Whether id agrees with the entry's place in the list is
// checked by the dataList field of SettingsPanel, which knows the index.
template <>
struct FieldKind<game::LanguageData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::LanguageData& out) {
    game::LanguageData entry = out;
    if (!ReadRecord(reader, value, {Key("Name", entry.Name), Key("tag", entry.tag), Key("id", entry.id)})) return false;
    out = std::move(entry);
    return true;
  }
};

}  // namespace engine

namespace game {
namespace {

// T must derive from BasePanel, since the member pointers below belong to it. Returning the
// registration lets the caller go on chaining the panel's own fields.
template <typename T>
engine::ComponentRegistration<T> RegisterPanel(engine::ComponentRegistry& registry, const char* name) {
  auto registration = registry.Register<T>(name);
  // State is bound to a setter, so giving it a value runs SetState; the other three are bound
  // straight to their members.
  registration.Property("State", &BasePanel::SetState)
      .Field("Rect", &BasePanel::Rect)
      .Field("CanvasGroup", &BasePanel::CanvasGroup)
      .Field("IsOpen", &BasePanel::IsOpen);
  return registration;
}

}  // namespace

// Components that are panels go through RegisterPanel. The others call registry.Register directly
// and so do not get the State, Rect, CanvasGroup and IsOpen keys.
void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  std::vector<std::pair<std::string, UIState>> states;
  // The names come from UIStateName, so there is no second list of them to maintain. The loop
  // relies on the values running from 0 to Lose without gaps: a state numbered after Lose would
  // not be registered, and the bound would have to move with it.
  for (int i = 0; i <= static_cast<int>(UIState::Lose); ++i)
    states.emplace_back(UIStateName(static_cast<UIState>(i)), static_cast<UIState>(i));
  registry.RegisterEnum<UIState>("UIState", std::move(states));

  RegisterPanel<BasePanel>(registry, "BasePanel");
  RegisterPanel<MainMenu>(registry, "MainMenu");
  RegisterPanel<LoadingScreen>(registry, "LoadingScreen")
      .Field("_duration",
             [](LoadingScreen& screen, engine::FieldReader& r) {
               // Read into a local so that a refused value never reaches the screen. Zero is
               // accepted. The isfinite test is needed beside the sign test because NaN < 0 is
               // false, so NaN would otherwise get through.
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
  RegisterPanel<SettingsPanel>(registry, "SettingsPanel")
      .Field("_close", &SettingsPanel::_close)
      .Field("_approve", &SettingsPanel::_approve)
      .Field("_musicVolume", &SettingsPanel::_musicVolume)
      .Field("_soundVolume", &SettingsPanel::_soundVolume)
      .Field("_nextLanguage", &SettingsPanel::_nextLanguage)
      .Field("_prevLanguage", &SettingsPanel::_prevLanguage)
      .Field("_audioController", &SettingsPanel::_audioController)
      .Field("dataList",
             [](SettingsPanel& panel, engine::FieldReader& r) {
               // Read as a whole first: if one entry fails, the panel keeps the list it had.
               std::vector<LanguageData> entries;
               if (!r.Read(entries)) return false;
               // Kept as authored; the carousel goes by position, so a stray id misleads only
               // whoever reads the file.
               for (std::size_t i = 0; i < entries.size(); ++i) {
                 // An id that differs from the index earns a warning and no failure. With ids 0, 1
                 // and 5, only the entry at index 2 is reported, and all three are kept in their
                 // order.
                 if (entries[i].id == static_cast<int>(i)) continue;
                 engine::Log::Warning("SettingsPanel on " + panel.Owner().Path() + ": dataList[" + std::to_string(i) +
                                      "] (\"" + entries[i].tag + "\") has id " + std::to_string(entries[i].id) +
                                      ", not its position " + std::to_string(i) + "; the carousel uses the position");
               }
               panel.dataList = std::move(entries);
               return true;
             })
      .Field("_isVibro", &SettingsPanel::_isVibro)
      .Field("_vibro", &SettingsPanel::_vibro)
      .Field("_vibroOn", &SettingsPanel::_vibroOn)
      .Field("_vibroOff", &SettingsPanel::_vibroOff)
      .Field("_vibroSlider", &SettingsPanel::_vibroSlider);
  registry.Register<DailyReward>("DailyReward")
      .Field("_rewardBtn", &DailyReward::_rewardBtn)
      .Field("_rewardText", &DailyReward::_rewardText)
      .Field("_countText", &DailyReward::_countText);
  registry.Register<VersionView>("VersionView").Field("_versionText", &VersionView::_versionText);
  RegisterPanel<OurGamesScreen>(registry, "OurGamesScreen")
      .Field("_btns", &OurGamesScreen::_btns)
      .Field("_return", &OurGamesScreen::_return);

  RegisterPanel<GamePanel>(registry, "GamePanel")
      .Field("_settings", &GamePanel::_settings)
      .Field("_shop", &GamePanel::_shop)
      .Field("_retry", &GamePanel::_retry)
      .Field("_ads", &GamePanel::_ads)
      .Field("_ourGamesBtn", &GamePanel::_ourGamesBtn)
      .Field("_ourScreen", &GamePanel::_ourScreen)
      .Field("_controller", &GamePanel::_controller);
  // The keys _leveltext and _gamecontroller are all lower case here and in LosingPanel. Changing
  // the case of a string changes the key that authored data has to use, even if the member stays
  // the same.
  RegisterPanel<VictoryPanel>(registry, "VictoryPanel")
      .Field("_nextLevel", &VictoryPanel::_nextLevel)
      .Field("_replay", &VictoryPanel::_replay)
      .Field("_getBonus", &VictoryPanel::_getBonus)
      .Field("_leveltext", &VictoryPanel::_leveltext)
      .Field("_coinsAddedText", &VictoryPanel::_coinsAddedText)
      .Field("_gamecontroller", &VictoryPanel::_gamecontroller)
      .Field("_screen", &VictoryPanel::_screen);
  RegisterPanel<LosingPanel>(registry, "LosingPanel")
      .Field("_replay", &LosingPanel::_replay)
      .Field("_skip", &LosingPanel::_skip)
      .Field("_leveltext", &LosingPanel::_leveltext)
      .Field("_gamecontroller", &LosingPanel::_gamecontroller);

  // The end screen, the rating screen with its leaderboard widgets, and the booster popup.
  registry.RegisterEnum<Booster>("Booster",
                                 {{"Destroy", Booster::Destroy}, {"Upgrade", Booster::Upgrade}, {"Reroll", Booster::Reroll}});
  // The key rateUsScreen has no leading underscore, unlike the panel's other own keys.
  RegisterPanel<EndGame>(registry, "EndGame")
      .Field("_image", &EndGame::_image)
      .Field("_score", &EndGame::_score)
      .Field("_share", &EndGame::_share)
      .Field("_retry", &EndGame::_retry)
      .Field("_ourGames", &EndGame::_ourGames)
      .Field("_raiting", &EndGame::_raiting)
      .Field("_aspectRatioFitter", &EndGame::_aspectRatioFitter)
      .Field("_ruImage", &EndGame::_ruImage)
      .Field("_enImage", &EndGame::_enImage)
      .Field("rateUsScreen", &EndGame::rateUsScreen);
  // The entries of _fakeData are read by the RaitingData reader above. The panel's _currentData
  // has no key, so authored data cannot fill it through this registration.
  RegisterPanel<RatingScreen>(registry, "RatingScreen")
      .Field("IsFakeRating", &RatingScreen::IsFakeRating)
      .Field("_container", &RatingScreen::_container)
      .Field("_pfb", &RatingScreen::_pfb)
      .Field("_fakeData", &RatingScreen::_fakeData)
      .Field("_elements", &RatingScreen::_elements)
      .Field("_return", &RatingScreen::_return)
      .Field("_endScreen", &RatingScreen::_endScreen)
      .Field("_requireObj", &RatingScreen::_requireObj)
      .Field("_loadIndicator", &RatingScreen::_loadIndicator);
  // IsActive is left without a key because it is run-time state, which SetData sets.
  registry.Register<RaitingElement>("RaitingElement")
      .Field("_number", &RaitingElement::_number)
      .Field("_name", &RaitingElement::_name)
      .Field("_score", &RaitingElement::_score)
      .Field("_image", &RaitingElement::_image)
      .Field("_spriteThis", &RaitingElement::_spriteThis)
      .Field("_spriteDefault", &RaitingElement::_spriteDefault);
  registry.Register<NextSphereShower>("NextSphereShower")
      .Field("_positions", &NextSphereShower::_positions)
      .Field("_hendler", &NextSphereShower::_hendler);
  RegisterPanel<BuyPopupScreen>(registry, "BuyPopupScreen")
      .Field("_buy", &BuyPopupScreen::_buy)
      .Field("_showReward", &BuyPopupScreen::_showReward)
      .Field("_return", &BuyPopupScreen::_return)
      .Field("_showingBooster", &BuyPopupScreen::_showingBooster)
      .Field("_boostersDescriptions", &BuyPopupScreen::_boostersDescriptions)
      .Field("_priceText", &BuyPopupScreen::_priceText);

  // The shop and its tab buttons.
  registry.RegisterEnum<ShopCategory>("ShopCategory", {{std::string(ShopCategoryName(ShopCategory::Shop)), ShopCategory::Shop},
                                                       {std::string(ShopCategoryName(ShopCategory::Custom)), ShopCategory::Custom}});
  // The entries of _scrolls are read by the ScrollObj reader above, and their tabs are the two
  // ShopCategory values registered just before.
  RegisterPanel<ShopScreen>(registry, "ShopScreen")
      .Field("_return", &ShopScreen::_return)
      .Field("_coins", &ShopScreen::_coins)
      .Field("_scrolls", &ShopScreen::_scrolls)
      .Field("_btns", &ShopScreen::_btns);
  // CategoryButton describes itself to the registry, so its keys are maintained with its own class
  // and not in this list.
  CategoryButton::Describe(registry);

  // Kept in a variable so that WithBootFields can add the boot fields to it first; the machine's
  // own keys are then chained on to what that call returns.
  auto machine = registry.Register<UIStateMachine>("UIStateMachine");
  WithBootFields(machine)
      .Field("_panels", &UIStateMachine::_panels)
      .Field("_openedPanels", &UIStateMachine::_openedPanels)
      .Field("_blackList", &UIStateMachine::_blackList)
      .Field("_whiteList", &UIStateMachine::_whiteList);
  // Not registered as a panel, so _canvasGroup is this component's own key and is distinct from
  // the CanvasGroup key that RegisterPanel adds. The spelling _memssegeText is part of the key and
  // has to match the authored data.
  registry.Register<PopupMessege>("PopupMessege")
      .Field("_height", &PopupMessege::_height)
      .Field("_thisTransform", &PopupMessege::_thisTransform)
      .Field("_canvasGroup", &PopupMessege::_canvasGroup)
      .Field("_memssegeText", &PopupMessege::_memssegeText)
      .Field("_catSmile", &PopupMessege::_catSmile)
      .Field("_catSad", &PopupMessege::_catSad);
}

}  // namespace game
