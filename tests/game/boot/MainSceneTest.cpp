// Checks of content/scenes/main.json: it loads through the template loader, no reference in it is
// left empty, the start-up's booters and the state machine's panels are all there, each panel
// serves its own state once, and every panel's art and terms show in every shipped language.
// A new screen adds its class to kPanelStates and, when a request opens it, its state to
// kRequestedStates.
#include "game/boot/MainScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/EngineStack.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedLabel.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/JsonFile.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/ads/PreInterstitialCanvas.h"
#include "game/audio/AudioController.h"
#include "game/boot/CustomStart.h"
#include "game/boot/LoaderBlocker.h"
#include "game/custom/CustomizationController.h"
#include "game/level/GameController.h"
#include "game/save/SaveController.h"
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
#include "game/services/AppSdkService.h"
#include "game/wallet/CoinsController.h"
#include "packages/quillon/Runtime/QuillonManager.h"
#include "platform/url/UrlOpener.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

// The state each screen class serves.
const std::vector<std::pair<std::type_index, UIState>> kPanelStates = {
    {typeid(LoadingScreen), UIState::Loading},
    {typeid(GamePanel), UIState::Game},
    {typeid(MainMenu), UIState::Menu},
    {typeid(VictoryPanel), UIState::Victory},
    {typeid(LosingPanel), UIState::Lose},
    {typeid(RateUsScreen), UIState::RateUs},
    {typeid(OurGamesScreen), UIState::OurGames},
    {typeid(EndGame), UIState::End},
    {typeid(RatingScreen), UIState::Raiting},
    {typeid(BuyPopupScreen), UIState::BuyPopup},
    {typeid(ShopScreen), UIState::Shop},
    {typeid(SettingsPanel), UIState::Setting},
};
// The states that a request of the game's flow opens, and those a caller of its own opens through
// the state machine (the end screen and the booster popup): each needs a panel in the state machine.
const UIState kRequestedStates[] = {UIState::Loading, UIState::Game,     UIState::OurGames, UIState::End,
                                    UIState::Raiting, UIState::BuyPopup, UIState::Shop,     UIState::Setting};

// Tells whether object lies strictly below ancestor: the walk starts at the parent, so an object
// is not under itself and a root is under nothing. Ancestors are compared by address, not by name.
bool Under(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// Every place in the file's component fields that holds null, as "object/path: Type.field".
void FindNulls(const nlohmann::json& object, const std::string& path, std::vector<std::string>& out) {
  // The path grows by one name per level and starts from the caller's empty string, so a root "A"
  // with a child "B" gives "/A/B". A nameless object appears as "?" and is still searched.
  const std::string here = path + "/" + object.value("name", std::string("?"));
  for (const auto& component : object.value("components", nlohmann::json::array())) {
    const std::string type = component.value("type", std::string("?"));
    // A std::function rather than a plain lambda, because the walk calls itself through its own
    // captured name. It captures here and type by reference, so it must not outlive this turn of
    // the loop.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                              const std::string& at) {
      // The suffix builds up on the way down: a null Btn in the first entry of _btns of an
      // OurGamesScreen is reported as "/Name: OurGamesScreen._btns[0].Btn". Nulls at any depth of
      // objects and arrays are reached this way.
      if (v.is_null()) out.push_back(here + ": " + type + at);
      if (v.is_object())
        for (const auto& [key, item] : v.items()) walk(item, at + "." + key);
      if (v.is_array())
        for (std::size_t i = 0; i < v.size(); ++i) walk(v[i], at + "[" + std::to_string(i) + "]");
    };
    // Only "fields" is walked. A component without that key gets an empty object and reports
    // nothing.
    walk(component.value("fields", nlohmann::json::object()), "");
  }
  // Children receive this object's full path, and all levels append to the same list.
  for (const auto& child : object.value("children", nlohmann::json::array())) FindNulls(child, here, out);
}

// Gives each test its own engine with the main scene loaded into it. googletest builds a fresh
// fixture per test, so what a test changes in the scene is gone with it. The stack is a member of
// this class and so is destroyed before the base class and the log that the tests read.
class MainSceneTest : public testsupport::EngineTest {
 protected:
  // The component types go into the registry here, before SetUp loads the scene file, which names
  // its components by type.
  MainSceneTest() {
    RenderDeviceOptions device;
    device.contentDir = INKGUARD_CONTENT_DIR;
    EngineStackOptions options;
    options.render = device;
    stack_ = std::make_unique<EngineStack>(options);
    MainScene::RegisterComponents(stack_->Registry());
    ui::UiSystem::Of(stack_->GetEngine());
  }

  void SetUp() override {
    // Fatal assertions return from the function and cannot be used in a constructor, so the
    // stack's state is checked here. When one fails in SetUp, googletest skips the test body, and
    // the tests can count on a loaded scene.
    ASSERT_NE(stack_->Device(), nullptr) << log_.Dump();
    ASSERT_TRUE(stack_->Loader().LoadScene(MainScene::Path()).Ok()) << log_.Dump();
  }

  Engine& Scene() { return stack_->GetEngine(); }
  template <typename T>
  std::vector<T*> All() {
    // The true argument brings in components on inactive objects. The panels must start inactive,
    // so without it a search would miss them.
    return Scene().FindComponents<T>(true);
  }
  // Finds the single T of the scene. Any other number is noted as a failure without ending the
  // test: the result is null when there is none and the first one found when there are several, so
  // a caller that goes on to use it checks for null first.
  template <typename T>
  T* One() {
    std::vector<T*> found = All<T>();
    EXPECT_EQ(found.size(), 1u) << ReadableTypeName(typeid(T));
    return found.empty() ? nullptr : found.front();
  }

  std::unique_ptr<EngineStack> stack_;
};

// Reads the JSON itself instead of the loaded components, so a null is caught in a field that no
// other test here looks at. All nulls are gathered first and reported together.
TEST_F(MainSceneTest, NoReferenceIsLeftEmpty) {
  TemplateResult<nlohmann::json> file = ReadJsonFile(MainScene::Path());
  ASSERT_TRUE(file.Ok()) << file.Error().Message();
  std::vector<std::string> nulls;
  // Each root object starts with an empty path; FindNulls descends into its children itself.
  for (const auto& object : file.Value()["objects"]) FindNulls(object, "", nulls);
  EXPECT_TRUE(nulls.empty()) << testing::PrintToString(nulls);
}

// Compares CustomStart's list with the scene in both directions: each entry must be filled and
// listed once, and each booter found in the scene, other than the save booter, must be in the
// list.
TEST_F(MainSceneTest, StartUpBootsTheSaveAloneThenEveryBooterOnce) {
  CustomStart* start = One<CustomStart>();
  ASSERT_NE(start, nullptr);
  // On the age screen's object: a root, torn down alone when the screen removes itself.
  EXPECT_EQ(start->Owner().Parent(), nullptr);
  ASSERT_NE(One<Velmora::Quillon::QuillonManager>(), nullptr);
  // The manager and the start-up component must share one object, so that destroying that object
  // takes both away together.
  EXPECT_EQ(&One<Velmora::Quillon::QuillonManager>()->Owner(), &start->Owner());
  ASSERT_TRUE(start->_saves);
  // Compared with the scene's own instance, because a filled reference could still point at some
  // other booter.
  EXPECT_EQ(start->_saves.Get(), One<SaveController>());
  EXPECT_TRUE(One<SaveController>()->cloudController);

  std::set<const BaseBoot*> listed;
  for (const auto& booter : start->_booters) {
    ASSERT_TRUE(booter) << "an empty booter in CustomStart._booters";
    // insert reports false in second when the pointer is already in the set, which is how a booter
    // listed twice shows up.
    EXPECT_TRUE(listed.insert(booter.Get()).second) << booter->Owner().Path() << " is listed twice";
  }
  // These six must exist and be listed. The loop after it, over the whole scene, covers booters
  // that are not named here, so a new one placed in the scene but left out of the list fails too.
  const BaseBoot* expected[] = {One<UIStateMachine>(),    One<AudioController>(),         One<CoinsController>(),
                                One<AppSdkService>(),     One<CustomizationController>(), One<AdsController>()};
  for (const BaseBoot* booter : expected) EXPECT_EQ(listed.count(booter), 1u) << booter->Owner().Path();
  // Everything but the save booter starts from the list.
  for (BaseBoot* booter : All<BaseBoot>()) {
    // The save booter is held by _saves and starts apart from the list, so its absence there is no
    // failure.
    if (booter == start->_saves.Get()) continue;
    EXPECT_EQ(listed.count(booter), 1u) << booter->Owner().Path() << " is not booted";
  }

  LoaderBlocker* blocker = One<LoaderBlocker>();
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->Owner().ActiveInHierarchy());
  EXPECT_TRUE(blocker->_blocker);
}

TEST_F(MainSceneTest, EveryPanelServesItsOwnStateOnce) {
  // Paths are grouped by state rather than counted, so that a failure can name the panels that
  // claim the same state.
  std::map<UIState, std::vector<std::string>> servers;
  for (BasePanel* panel : All<BasePanel>()) {
    servers[panel->State()].push_back(panel->Owner().Path());
    EXPECT_FALSE(panel->Owner().ActiveSelf()) << panel->Owner().Path() << " must start inactive";
    // Fatal, because the next line reads the alpha through this component.
    ASSERT_NE(panel->Owner().GetComponent<ui::CanvasGroup>(), nullptr) << panel->Owner().Path();
    EXPECT_FLOAT_EQ(panel->Owner().GetComponent<ui::CanvasGroup>()->Alpha(), 0.0f) << panel->Owner().Path();
    for (const auto& [type, state] : kPanelStates) {
      // typeid on the dereferenced pointer gives the panel's actual class, and the match is exact:
      // a class derived from a listed one does not match its entry. A panel whose class is not in
      // kPanelStates is held only to the checks outside this loop.
      if (std::type_index(typeid(*panel)) != type) continue;
      EXPECT_EQ(panel->State(), state) << panel->Owner().Path();
    }
  }
  // A state gets into the map only when some panel serves it, so this loop finds duplicates. The
  // next loop starts from kPanelStates and finds states that no panel serves.
  for (const auto& [state, paths] : servers)
    EXPECT_EQ(paths.size(), 1u) << UIStateName(state) << ": " << testing::PrintToString(paths);
  for (const auto& [type, state] : kPanelStates)
    EXPECT_EQ(servers.count(state), 1u) << "no panel serves " << UIStateName(state);

  UIStateMachine* machine = One<UIStateMachine>();
  ASSERT_NE(machine, nullptr);
  // Being in the scene is not enough to be opened: the state machine switches among its own
  // _panels. Menu, Victory, Lose and RateUs are in kPanelStates but not in kRequestedStates, so
  // this test does not require the machine to list them.
  std::set<UIState> switchable;
  for (const auto& panel : machine->_panels) {
    ASSERT_TRUE(panel) << "an empty panel in UIStateMachine._panels";
    EXPECT_TRUE(switchable.insert(panel->State()).second) << UIStateName(panel->State()) << " is listed twice";
  }
  for (UIState state : kRequestedStates)
    EXPECT_EQ(switchable.count(state), 1u) << "a request opens " << UIStateName(state) << ", which has no panel";
}

TEST_F(MainSceneTest, ScreensAreWired) {
  LoadingScreen* loading = One<LoadingScreen>();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->_filledImage);
  EXPECT_GT(loading->_filledImage->SizeDelta().x, 0.0f);
  RateUsScreen* rate = One<RateUsScreen>();
  ASSERT_NE(rate, nullptr);
  EXPECT_TRUE(rate->_rate && rate->_return);
  // CheckUrl writes its reason here. The string is reused for the entries below and printed only
  // when a check fails.
  std::string why;
  EXPECT_TRUE(platform::CheckUrl(rate->_rateUrlAndroid, why)) << why;
  OurGamesScreen* list = One<OurGamesScreen>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->_return);
  // Without this an empty list would pass, since the loop below would not run at all.
  EXPECT_FALSE(list->_btns.empty());
  for (const OurBtnData& entry : list->_btns) {
    EXPECT_TRUE(entry.Btn);
    EXPECT_TRUE(platform::CheckUrl(entry.AndroidUrl, why)) << entry.AndroidUrl << ": " << why;
  }
  PopupMessege* toast = One<PopupMessege>();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->_memssegeText && toast->_catSmile && toast->_catSad);
  PreInterstitialCanvas* message = One<PreInterstitialCanvas>();
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->_messageText && message->_confirm);
  EXPECT_TRUE(One<AdsController>()->_stateMachine);
}

// The panels around a level and the level controller reach each other.
TEST_F(MainSceneTest, TheLevelPanelsAndTheLevelControllerAreWired) {
  GameController* controller = One<GameController>();
  GamePanel* bar = One<GamePanel>();
  VictoryPanel* victory = One<VictoryPanel>();
  LosingPanel* losing = One<LosingPanel>();
  // Guards the four pointers at once; everything below dereferences them.
  ASSERT_TRUE(controller && bar && victory && losing);
  // Identity is checked, not just presence: both panels carry a _gamecontroller and a _replay, so
  // a reference can be filled and still lead to the wrong object.
  EXPECT_EQ(controller->_victory.Get(), victory);
  EXPECT_EQ(controller->_lose.Get(), losing);
  // The controller writes to a label that belongs to the game panel. The && stops at an empty
  // reference, so Under is not reached with nothing to dereference.
  EXPECT_TRUE(controller->_textScore && Under(controller->_textScore->Owner(), bar->Owner()));
  EXPECT_FALSE(controller->levelDatas.empty());

  EXPECT_EQ(bar->_controller.Get(), controller);
  EXPECT_EQ(bar->_ourScreen.Get(), One<OurGamesScreen>());
  // The list holds addresses of the reference fields, so *button is the reference and
  // (*button)->Owner() the button's object. Under then rejects a button taken from another panel.
  for (const auto* button : {&bar->_settings, &bar->_shop, &bar->_retry, &bar->_ads, &bar->_ourGamesBtn})
    EXPECT_TRUE(*button && Under((*button)->Owner(), bar->Owner()));

  EXPECT_EQ(victory->_gamecontroller.Get(), controller);
  EXPECT_EQ(victory->_screen.Get(), One<RateUsScreen>());
  // The losing panel has a _replay of its own, so a mix-up of the two would pass a plain check for
  // null but fails on the ancestor.
  for (const auto* button : {&victory->_nextLevel, &victory->_replay, &victory->_getBonus})
    EXPECT_TRUE(*button && Under((*button)->Owner(), victory->Owner()));
  // The image must sit on the button's own object; one on a child would not be found by
  // GetComponent.
  ASSERT_TRUE(victory->_nextLevel && victory->_nextLevel->Owner().GetComponent<ui::Image>());
  EXPECT_TRUE(victory->_leveltext && victory->_coinsAddedText);
  EXPECT_TRUE(victory->_coinsAddedText->RichText());

  EXPECT_EQ(losing->_gamecontroller.Get(), controller);
  for (const auto* button : {&losing->_replay, &losing->_skip})
    EXPECT_TRUE(*button && Under((*button)->Owner(), losing->Owner()));
  // The panels write their titles; a localized label there would overwrite "Level N" with "Level".
  for (const auto* title : {&victory->_leveltext, &losing->_leveltext}) {
    // Fatal, because the next line goes through the reference to the label's object.
    ASSERT_TRUE(*title);
    EXPECT_EQ((*title)->Owner().GetComponent<LocalizedLabel>(), nullptr) << (*title)->Owner().Path();
  }
  // The toast's text is held to the same rule as the two titles.
  EXPECT_EQ(One<PopupMessege>()->_memssegeText->Owner().GetComponent<LocalizedLabel>(), nullptr);
}

TEST_F(MainSceneTest, TheEndScreensAreWired) {
  EndGame* end = One<EndGame>();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->_image && end->_score && end->_share && end->_retry && end->_ourGames && end->_raiting &&
              end->_aspectRatioFitter && end->_ruImage && end->_enImage);
  // The fitter and the picture must be on the same object, so that both work on one rectangle.
  EXPECT_EQ(&end->_aspectRatioFitter->Owner(), &end->_image->Owner());
  // The check above would accept one object put into both fields.
  EXPECT_NE(end->_ruImage.Get(), end->_enImage.Get());
  RatingScreen* rating = One<RatingScreen>();
  ASSERT_NE(rating, nullptr);
  EXPECT_TRUE(rating->_return);
  EXPECT_EQ(rating->_endScreen.Get(), &end->Owner());  // the return button's choice looks at the end screen
  for (RaitingElement* row : All<RaitingElement>()) {
    EXPECT_TRUE(row->_number && row->_name && row->_score && row->_image) << row->Owner().Path();
    // Both paths are needed: the negated || fails as soon as either is empty.
    EXPECT_FALSE(row->_spriteThis.empty() || row->_spriteDefault.empty()) << row->Owner().Path();
  }
  NextSphereShower* marker = One<NextSphereShower>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->_hendler);
  EXPECT_FALSE(marker->_positions.empty());
  BuyPopupScreen* popup = One<BuyPopupScreen>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->_buy && popup->_showReward && popup->_return && popup->_priceText);
  // A set ignores order and repeats, so the descriptions may stand in any order. The comparison at
  // the end fails for a missing booster as well as for an extra one.
  std::set<Booster> described;
  for (const BoostersDescription& entry : popup->_boostersDescriptions) {
    EXPECT_TRUE(entry.Image && entry.Description) << BoosterName(entry.Type);
    described.insert(entry.Type);
  }
  EXPECT_EQ(described, (std::set<Booster>{Booster::Destroy, Booster::Upgrade, Booster::Reroll}));
}

TEST_F(MainSceneTest, TheSettingsAreWiredAndTheirCarouselListsEveryShippedLanguage) {
  SettingsPanel* settings = One<SettingsPanel>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->_close && settings->_approve && settings->_nextLanguage && settings->_prevLanguage);
  EXPECT_EQ(settings->_audioController.Get(), One<AudioController>());
  for (ui::Slider* slider : {settings->_musicVolume.Get(), settings->_soundVolume.Get(), settings->_vibroSlider.Get()}) {
    // Fatal, because the lines below the loop also go through the vibration slider.
    ASSERT_NE(slider, nullptr);
    // With a range of 0 to 1 a slider's value is a plain fraction, and the vibration fill can use
    // 0 for off.
    EXPECT_FLOAT_EQ(slider->MinValue(), 0.0f) << slider->Owner().Path();
    EXPECT_FLOAT_EQ(slider->MaxValue(), 1.0f) << slider->Owner().Path();
  }
  EXPECT_FALSE(settings->_vibroSlider->Interactable());  // the switch's fill; the knob toggles
  // The scene shows the switch as off in each of its parts: the fill at 0, the knob at kKnobOff,
  // the "on" object hidden and the "off" object shown. A change to one of them in the scene has to
  // be made to the others too.
  EXPECT_FLOAT_EQ(settings->_vibroSlider->Value(), 0.0f);
  ASSERT_TRUE(settings->_vibro && settings->_vibroOn && settings->_vibroOff);
  EXPECT_EQ(settings->_vibro->Owner().GetComponent<ui::RectTransform>()->AnchoredPosition(), SettingsPanel::kKnobOff);
  EXPECT_FALSE(settings->_vibroOn->ActiveSelf());
  EXPECT_TRUE(settings->_vibroOff->ActiveSelf());

  // The first entry is the default language, which a record without a usable choice shows.
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < settings->dataList.size(); ++i) {
    const LanguageData& entry = settings->dataList[i];
    // Ids run 0, 1, 2 and so on in list order, so moving or inserting a language means renumbering
    // the entries after it.
    EXPECT_EQ(entry.id, static_cast<int>(i)) << entry.tag;
    // The name shown must equal the "LanguageName" term looked up in that same language. A missing
    // term comes back as an empty optional, which differs from any name and fails here.
    EXPECT_EQ(Localization::Get().Lookup(entry.tag, "LanguageName"), std::optional<std::string>(entry.Name));
    tags.push_back(entry.tag);
  }
  // Calling front() on an empty vector is undefined, so an empty list must end the test here.
  ASSERT_FALSE(tags.empty());
  // The order matters only for the first entry, and it has to be read before the sort below loses
  // it.
  EXPECT_EQ(tags.front(), Localization::kDefaultLanguage);
  std::vector<std::string> shipped(Localization::LanguageCodes().begin(), Localization::LanguageCodes().end());
  std::sort(tags.begin(), tags.end());
  std::sort(shipped.begin(), shipped.end());
  // Comparing the sorted lists whole also catches repeats: a language listed twice makes the
  // carousel's list differ from the shipped one.
  EXPECT_EQ(tags, shipped);

  DailyReward* gift = One<DailyReward>();
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->_rewardBtn && gift->_rewardText && gift->_countText);
  // Inside the panel, it starts once the record has loaded.
  bool insideSettings = false;
  // Looks through all ancestors, so the gift may sit at any depth inside the settings panel, but
  // not on the panel's own object.
  for (GameObject* o = gift->Owner().Parent(); o != nullptr; o = o->Parent()) insideSettings |= o == &settings->Owner();
  EXPECT_TRUE(insideSettings);
  VersionView* version = One<VersionView>();
  ASSERT_NE(version, nullptr);
  ASSERT_TRUE(version->_versionText);
  // With rich text off, a version string is shown character by character, even if it contains
  // something that looks like a tag.
  EXPECT_FALSE(version->_versionText->RichText());
}

// Every screen, shown in every shipped language: its art is found and every text fits its label.
TEST_F(MainSceneTest, EveryScreenShowsItsArtAndTextsInEveryLanguage) {
  // The panels are collected by their base class, so a new one is covered at once. The screens
  // that are not panels are added by hand, and a new one of that kind needs a line here.
  std::vector<GameObject*> screens;
  for (BasePanel* panel : All<BasePanel>()) screens.push_back(&panel->Owner());
  // The blocker's screen is the object that its _blocker field names, not the one that carries the
  // component.
  screens.push_back(One<LoaderBlocker>()->_blocker.Get());
  screens.push_back(&One<PopupMessege>()->Owner());
  screens.push_back(&One<PreInterstitialCanvas>()->Owner());
  screens.push_back(&One<Velmora::Quillon::QuillonManager>()->Owner());

  // A renderer of the test's own does the measuring; unless it is ready, the sizes below would
  // mean nothing.
  text::TextRenderer text;
  ASSERT_TRUE(text.IsReady());
  Localization& terms = Localization::Get();
  // Problems are collected over all screens and languages, so one run lists every text that needs
  // work.
  std::vector<std::string> problems;
  for (GameObject* screen : screens) {
    // Screens are switched on one at a time and put back afterwards, so a panel is not drawn
    // together with the panels before it.
    const bool wasActive = screen->ActiveSelf();
    screen->SetActive(true);
    // Panels are authored with alpha 0, which would leave nothing visible in the frame. The alpha
    // is not put back, which is fine because the scene ends with this test.
    if (auto* group = screen->GetComponent<ui::CanvasGroup>()) group->SetAlpha(1.0f);
    for (std::string_view code : Localization::LanguageCodes()) {
      // Set before the labels are read, so that Text() below gives the string of this language.
      terms.SetCurrentLanguage(code);
      for (LocalizedLabel* localized : screen->GetComponentsInChildren<LocalizedLabel>())
        if (!terms.Lookup(code, localized->Term()))
          problems.push_back(std::string(code) + " " + localized->Owner().Path() + ": no text for " + localized->Term());
      for (ui::TextLabel* label : screen->GetComponentsInChildren<ui::TextLabel>()) {
        // The box's width is also the limit given to the layout, so a text can fail by its height
        // as well as by its width. The cast drops any fraction of the font size: 24.7 is measured
        // as 24.
        const Vec2 box = label->Owner().GetComponent<ui::RectTransform>()->RectSize();
        const text::TextLayout layout =
            text.Layout(label->Text(), label->Style(), static_cast<int>(label->FontSize()), box.x);
        // Half a unit of slack absorbs rounding: in a box 200 wide a text of 200.5 passes and one
        // of 200.6 is reported.
        if (layout.width > box.x + 0.5f || layout.height > box.y + 0.5f)
          problems.push_back(std::string(code) + " " + label->Owner().Path() + ": \"" + label->Text() + "\" needs " +
                             std::to_string(layout.width) + " x " + std::to_string(layout.height) + ", has " +
                             std::to_string(box.x) + " x " + std::to_string(box.y));
      }
      // Draws the screen once per language, so that trouble with its art reaches the log, which is
      // counted at the end.
      stack_->Render()->RenderFrame();
    }
    screen->SetActive(wasActive);
  }
  // Localization::Get() is shared by the whole process and outlives this fixture, so the language
  // has to go back for the tests that follow.
  terms.SetCurrentLanguage(Localization::kDefaultLanguage);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  // The test does not clear the log, so messages from loading the scene in SetUp count here as
  // well.
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
  EXPECT_EQ(log_.Count(LogLevel::Warning, ""), 0) << log_.Dump();
}

}  // namespace
