/*
 * Builds the ad screens as one tree of UI objects and shows an ad by switching a branch of it on.
 * The show calls go through Ensure, which builds the tree on first need and again if the root has
 * been destroyed, then store the caller's callbacks and activate the screen. The buttons are wired
 * once, at build time, to the addresses of the callback members, so a click runs whatever the
 * latest show stored there. The life_ token keeps a click from touching those members after this
 * object is gone.
 */
#include "platform/ads/SimulatedAdScreens.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBadge{1.0f, 0.79f, 0.16f, 1.0f};
constexpr Color kDark{0.09f, 0.12f, 0.16f, 1.0f};

// A rectangle placed by its anchors (parent fractions), with a size and an offset in canvas units.
GameObject* Rect(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                 Vec2 size) {
  GameObject* o = parent->GetEngine().CreateObject(name, parent);
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return o;
}

GameObject* Centred(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
  return Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

GameObject* FullScreen(GameObject* parent, const char* name) {
  // With the anchors at opposite corners, a size of zero means no difference from the parent, so
  // the rectangle covers it exactly.
  return Rect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
}

// Backgrounds and buttons keep the default, so a click on them does not reach what lies beneath.
// Decoration such as badges and pictures passes false.
void Fill(GameObject* o, Color color, bool blocksPointer = true) {
  auto* image = o->AddComponent<ui::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(blocksPointer);
}

void Label(GameObject* parent, const char* name, Vec2 position, Vec2 size, std::string text, float fontSize, Color color) {
  GameObject* o = Centred(parent, name, position, size);
  auto* label = o->AddComponent<ui::TextLabel>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetRichText(false);
}

// The "SIMULATED AD" badge every screen carries at its top.
void Badge(GameObject* parent, float y) {
  // y is measured from the parent's centre to the badge's centre: 760 with a height of 80 covers
  // 720 to 800.
  GameObject* badge = Centred(parent, "Badge", {0.0f, y}, {420.0f, 80.0f});
  Fill(badge, kBadge, false);
  Label(badge, "Text", {}, {420.0f, 80.0f}, "SIMULATED AD", 40.0f, kDark);
}

ui::Button* MakeButton(GameObject* parent, const char* name, Vec2 position, Vec2 size, const char* text, Color color,
                       Color textColor) {
  GameObject* o = Centred(parent, name, position, size);
  Fill(o, color);
  Label(o, "Label", {}, size, text, 48.0f, textColor);
  return o->AddComponent<ui::Button>();
}

}  // namespace

SimulatedAdScreens::~SimulatedAdScreens() {
  // The root is kept across scene loads, so it has to be destroyed here. The handle is empty when
  // nothing was built or the root is already gone.
  if (GameObject* root = root_.Get()) root->GetEngine().Destroy(root);
}

bool SimulatedAdScreens::Ensure() {
  // Only the root is checked. If it has been destroyed, everything below is built anew and the
  // handles are replaced, with all screens hidden again.
  if (root_.Get() != nullptr) return true;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine == nullptr) return false;

  GameObject* root = engine->CreateObject("SimulatedAds");
  root->AddComponent<ui::RectTransform>()->Stretch();
  root->AddComponent<ui::Canvas>()->SetSortOrder(kSortOrder);
  engine->KeepAcrossLoads(root);
  root_ = root;
  std::weak_ptr<char> life = life_;
  // A click runs the stored callback only while this object lives, and after the screen is gone.
  const auto wire = [this, life](ui::Button* button, engine::Handle<GameObject> screen, std::function<void()>* callback,
                                 unsigned id) {
    // The listener holds a pointer to a member of this object, so the life check has to come
    // before any use of callback.
    button->OnClick().AddListener(engine::BindCallable<void()>(this, id, [life, screen, callback] {
      if (life.expired()) return;
      if (GameObject* s = screen.Get()) s->SetActive(false);
      // Moved out and cleared before it runs, because the callback may show the same kind of ad
      // again and store a new function here; clearing afterwards would erase that one. It also
      // means a second click finds nothing to run.
      std::function<void()> run = std::move(*callback);
      *callback = nullptr;
      if (run) run();
    }));
  };

  // The banner: the standard banner's proportions across the bottom of the screen.
  GameObject* banner = Rect(root, "SimulatedBanner", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 168.0f});
  Fill(banner, {0.15f, 0.2f, 0.22f, 1.0f});
  // Anchored to the banner's left edge, so it stays there at any screen width: it starts 36 units
  // in and ends at 36 + 96 = 132.
  GameObject* tag = Rect(banner, "AdTag", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {36.0f, 0.0f}, {96.0f, 60.0f});
  Fill(tag, kBadge, false);
  Label(tag, "Text", {}, {96.0f, 60.0f}, "AD", 34.0f, kDark);
  Label(banner, "Text", {40.0f, 0.0f}, {860.0f, 120.0f}, "Simulated banner ad", 44.0f, kWhite);
  // Built hidden, like the other screens, so that building the tree for one kind of ad does not
  // show the rest.
  banner->SetActive(false);
  banner_ = banner;

  GameObject* interstitial = FullScreen(root, "SimulatedInterstitial");
  Fill(interstitial, {0.08f, 0.13f, 0.17f, 1.0f});
  Badge(interstitial, 760.0f);
  Label(interstitial, "Title", {0.0f, 560.0f}, {1000.0f, 120.0f}, "Simulated interstitial ad", 66.0f, kWhite);
  // Centred at 40 and 760 high, it covers -340 to 420, which leaves room below the title, ending
  // at 500, and above the body text, starting at -410.
  GameObject* art = Centred(interstitial, "Art", {0.0f, 40.0f}, {760.0f, 760.0f});
  Fill(art, {0.18f, 0.25f, 0.33f, 1.0f}, false);
  Label(art, "Text", {}, {760.0f, 300.0f}, "AD", 260.0f, {0.35f, 0.45f, 0.55f, 1.0f});
  Label(interstitial, "Body", {0.0f, -470.0f}, {960.0f, 120.0f}, "A full-screen advertisement would show here.", 40.0f,
        {0.69f, 0.75f, 0.78f, 1.0f});
  ui::Button* close = MakeButton(interstitial, kInterstitialClose, {0.0f, -700.0f}, {460.0f, 150.0f}, "Close",
                                 {0.93f, 0.94f, 0.95f, 1.0f}, kDark);
  interstitial->SetActive(false);
  interstitial_ = interstitial;
  // Passes the member's address, not its value: it is empty now and filled by each
  // ShowInterstitial.
  wire(close, interstitial_, &onInterstitialClose_, 1);

  GameObject* rewarded = FullScreen(root, "SimulatedRewarded");
  Fill(rewarded, {0.12f, 0.08f, 0.19f, 1.0f});
  Badge(rewarded, 760.0f);
  Label(rewarded, "Title", {0.0f, 560.0f}, {1000.0f, 120.0f}, "Simulated rewarded video", 66.0f, kWhite);
  GameObject* video = Centred(rewarded, "Video", {0.0f, 80.0f}, {960.0f, 540.0f});
  Fill(video, {0.0f, 0.0f, 0.0f, 1.0f}, false);
  Label(video, "Play", {}, {960.0f, 300.0f}, "\u25B6", 200.0f, {0.8f, 0.8f, 0.85f, 1.0f});
  Label(rewarded, "Body", {0.0f, -400.0f}, {960.0f, 140.0f}, "Get the reward, or close the video without it.", 40.0f,
        {0.75f, 0.7f, 0.82f, 1.0f});
  // The two buttons are 440 wide and centred at -250 and 250, so they cover -470 to -30 and 30 to
  // 470, with a gap of 60 between them.
  ui::Button* skip = MakeButton(rewarded, kRewardedClose, {-250.0f, -660.0f}, {440.0f, 150.0f}, "Close",
                                {0.55f, 0.55f, 0.6f, 1.0f}, kWhite);
  ui::Button* reward = MakeButton(rewarded, kRewardedGetReward, {250.0f, -660.0f}, {440.0f, 150.0f}, "Get reward",
                                  {0.27f, 0.71f, 0.39f, 1.0f}, kWhite);
  rewarded->SetActive(false);
  rewarded_ = rewarded;
  // Both buttons hide the same screen but run different callbacks. The one not chosen stays stored
  // until the next ShowRewarded replaces it.
  wire(skip, rewarded_, &onRewardedClose_, 2);
  wire(reward, rewarded_, &onRewardedReward_, 3);
  return true;
}

void SimulatedAdScreens::SetBannerVisible(bool visible) {
  // Hiding a banner that was never built needs no work, so the canvas is not made just for that.
  if (!visible && root_.Get() == nullptr) return;
  if (!Ensure()) return;
  // The handle is used unchecked after Ensure, which relies on the screens living as long as the
  // root.
  banner_->SetActive(visible);
}

void SimulatedAdScreens::ShowInterstitial(std::function<void()> onClose) {
  // Without a running engine the request is dropped and onClose is never called.
  if (!Ensure()) return;
  // Stored before the screen is activated, so a click always finds it. A callback left from an
  // earlier show is replaced without being run.
  onInterstitialClose_ = std::move(onClose);
  interstitial_->SetActive(true);
}

void SimulatedAdScreens::ShowRewarded(std::function<void()> onReward, std::function<void()> onClose) {
  if (!Ensure()) return;
  // Both endings are replaced together, so a click cannot run a callback left over from an earlier
  // video.
  onRewardedReward_ = std::move(onReward);
  onRewardedClose_ = std::move(onClose);
  rewarded_->SetActive(true);
}

}  // namespace platform
