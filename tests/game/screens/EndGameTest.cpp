/*
 * Drives the end screen with real button presses and engine frames, then checks the files it
 * writes, the requests it raises and what becomes of its picture. The fixture gives each test a
 * canvas, an empty data folder and one wired screen. A test hands over score and picture, opens
 * the screen and lets the fade finish before pressing buttons, unless it is probing the fade
 * itself. Sharing is judged by decoding the PNG under the data folder and comparing it with the
 * picture given.
 */
#include "game/screens/EndGame.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/localization/Localization.h"
#include "engine/render/RenderDevice.h"
#include "game/screens/RatingScreen.h"
#include "game/screens/UIStateMachine.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;
namespace fs = std::filesystem;

namespace {

// A picture whose every pixel differs from its neighbours, so that a decoded copy can only match
// it pixel for pixel if it is the same picture.
std::shared_ptr<Picture> Pattern(int width, int height, Uint32 seed) {
  std::shared_ptr<Picture> picture = Picture::Create(width, height);
  SDL_Surface* pixels = picture->Pixels();
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the surface's pitch, in bytes, because a row may be longer than width
    // times four.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
    // Alpha is forced opaque and the sum is masked to 24 bits, so a large seed cannot spill into
    // it. With seed 99, pixel (1,1) holds 99 + 37 + 101 = 237.
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | ((seed + static_cast<Uint32>(x * 37 + y * 101)) & 0xFFFFFFu);
  }
  picture->MarkChanged();
  return picture;
}

// The PNG file decoded, compared with the picture pixel for pixel.
::testing::AssertionResult FileShows(const fs::path& file, const Picture& picture) {
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (loaded == nullptr) return ::testing::AssertionFailure() << file << " does not decode: " << IMG_GetError();
  // The decoder picks its own pixel format, so the copy is brought to ARGB8888 before whole pixels
  // are compared as Uint32.
  SurfacePtr decoded(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  const SDL_Surface* want = picture.Pixels();
  // Sizes must agree first: the loops below run over the wanted size and would read outside a
  // smaller decoded surface.
  if (decoded->w != want->w || decoded->h != want->h)
    return ::testing::AssertionFailure() << file << " is " << decoded->w << "x" << decoded->h;
  for (int y = 0; y < want->h; ++y) {
    const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch);
    const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch);
    for (int x = 0; x < want->w; ++x)
      if (a[x] != b[x]) return ::testing::AssertionFailure() << file << " differs at " << x << "," << y;
  }
  return ::testing::AssertionSuccess();
}

// Directory iteration has no fixed order, so the names are sorted for comparison. The order is by
// character, not by number: "-5.png", "0.png", "125.png".
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class EndGameTest : public testsupport::EngineTest {
 protected:
  EndGameTest() {
    // The canvas and the data folder must exist before MakeScreen, which parents the screen to
    // canvas_.
    canvas_ = testsupport::MakeCanvas(Eng());
    data_ = temp_.Path() / "data";
    fs::create_directory(data_);
    Eng().SetDataFolder(data_);
    screen_ = MakeScreen();
  }
  // The language lives in a singleton that outlasts the fixture, so it is put back, or a test that
  // chose another one would affect the next.
  ~EndGameTest() override { Localization::Get().SetCurrentLanguage(Localization::kDefaultLanguage); }

  // Builds a complete, still unopened screen and wires its fields by hand. It may be called
  // repeatedly: each call adds another screen to the same canvas, and screen_ changes only if the
  // caller assigns the result.
  EndGame* MakeScreen() {
    EndGame* screen = testsupport::MakePanel<EndGame>(Eng(), canvas_, "EndGame", UIState::End);
    GameObject* o = &screen->Owner();
    GameObject* frame = testsupport::MakeRect(Eng(), o, "Frame", 540, 960, 600, 600);
    // The view starts at 100 by 100, unlike the 20 by 80 picture of the routine test, so a size
    // taken from the picture can be told from the initial one.
    GameObject* view = testsupport::MakeRect(Eng(), frame, "Picture", 300, 300, 100, 100);
    screen->_image = view->AddComponent<ui::RawImage>();
    screen->_aspectRatioFitter = view->AddComponent<ui::AspectRatioFitter>();
    screen->_score = testsupport::MakeRect(Eng(), o, "Score", 540, 1500, 400, 100)->AddComponent<ui::TextLabel>();
    screen->_share = testsupport::MakeButton(Eng(), o, "Share", 540, 500);
    screen->_raiting = testsupport::MakeButton(Eng(), o, "Rating", 300, 300);
    screen->_ourGames = testsupport::MakeButton(Eng(), o, "OurGames", 540, 300);
    screen->_retry = testsupport::MakeButton(Eng(), o, "Retry", 780, 300);
    screen->_ruImage = testsupport::MakeRect(Eng(), o, "Ru", 540, 1700, 400, 100);
    screen->_enImage = testsupport::MakeRect(Eng(), o, "En", 540, 1700, 400, 100);
    return screen;
  }
  // Two frames beyond the fade leave room for the steps around it; only after this do the tests
  // count a screen as open or closed.
  void Settle() { Driver().RunFrames(kFadeFrames + 2); }
  // Score and picture are set before opening. The picture is moved in, so a caller that wants to
  // inspect it later must keep its own pointer.
  void OpenWith(EndGame* screen, int score, std::shared_ptr<Picture> picture) {
    screen->SetScore(score);
    screen->SetImage(std::move(picture));
    screen->Open();
    Settle();
  }
  // Only forms the path. The folder does not exist until a share or a test's preparation creates
  // it.
  fs::path Scores() const { return data_ / EndGame::kScoresFolder; }

  testsupport::TempFolder temp_;
  fs::path data_;
  GameObject* canvas_ = nullptr;
  EndGame* screen_ = nullptr;
};

TEST_F(EndGameTest, SharingStoresThePictureUnderItsScore) {
  // An ordinary score, zero and a negative one, since the score becomes the file name.
  const int scores[] = {125, 0, -5};
  std::vector<std::shared_ptr<Picture>> shared;
  ASSERT_FALSE(fs::exists(Scores()));
  for (int score : scores) {
    SCOPED_TRACE(score);
    screen_->SetScore(score);
    EXPECT_EQ(screen_->_score->Text(), std::to_string(score));
    // The seed depends on the score, so a file holding another score's picture fails the
    // comparison. For -5 the product is -39595, which wraps on the cast to Uint32 and is then
    // masked by Pattern.
    std::shared_ptr<Picture> picture = Pattern(24, 40, static_cast<Uint32>(score * 7919));
    screen_->SetImage(picture);
    // Only the first pass opens the screen. Later passes change score and picture while it is
    // open, so a press has to use the current values, not those seen at opening.
    if (!screen_->IsOpen) {
      screen_->Open();
      Settle();
    }
    screen_->_share->Press();
    const fs::path file = Scores() / (std::to_string(score) + ".png");
    EXPECT_EQ(EndGame::RecordPath(data_, score), file);
    EXPECT_TRUE(FileShows(file, *picture));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "record picture stored as " + file.string())) << log_.Dump();
  }
  EXPECT_EQ(Names(Scores()), (std::vector<std::string>{"-5.png", "0.png", "125.png"}));

  // The same score again, with another picture: the file is replaced.
  screen_->SetScore(125);
  // The sides are swapped from 24 by 40 to 40 by 24, so a leftover first file already fails on its
  // size.
  std::shared_ptr<Picture> second = Pattern(40, 24, 99);
  screen_->SetImage(second);
  screen_->_share->Press();
  EXPECT_TRUE(FileShows(Scores() / "125.png", *second));
  EXPECT_EQ(Names(Scores()).size(), 3u);
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

TEST_F(EndGameTest, AShareThatCannotBeStoredWritesNothingAndSaysWhy) {
  // Target of the symbolic link case. It must stay empty, which shows that nothing was written
  // through the link.
  const fs::path elsewhere = temp_.Path() / "elsewhere";
  fs::create_directory(elsewhere);
  // One way for a share to fail. prepare sets up the path of the scores folder before the screen
  // is built, closeFirst closes and reopens the screen before the press, and reason is text the
  // error line has to contain.
  struct Case {
    const char* name;
    std::function<void(const fs::path& scores)> prepare;  // the folder's state
    bool givePicture;
    bool closeFirst;
    bool unprivileged;
    const char* reason;
  };
  const Case cases[] = {
      {"Scores is a file", [](const fs::path& s) { testsupport::WriteFile(s, "mine"); }, true, false, false,
       "is a file, not a folder"},
      {"Scores is a link", [&](const fs::path& s) { fs::create_directory_symlink(elsewhere, s); }, true, false, false,
       "is a symbolic link"},
      {"Scores cannot be written", [](const fs::path& s) { fs::create_directory(s); ::chmod(s.c_str(), 0555); }, true,
       false, true, "Permission denied"},
      {"no picture was given", [](const fs::path&) {}, false, false, false, "no record picture to store"},
      {"the screen has closed", [](const fs::path&) {}, true, true, false, "no record picture to store"},
  };
  // The other user must be able to look into the test's folders.
  ::chmod(temp_.Path().c_str(), 0755);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, data1 to data5, so that what one prepares cannot influence
    // the next. The check after the loop relies on the file case being first.
    const fs::path data = temp_.Path() / ("data" + std::to_string(++n));
    fs::create_directory(data);
    ::chmod(data.c_str(), 0755);
    Eng().SetDataFolder(data);
    const fs::path scores = data / EndGame::kScoresFolder;
    c.prepare(scores);
    EndGame* screen = MakeScreen();
    screen->SetScore(125);
    if (c.givePicture) screen->SetImage(Pattern(8, 8, 1));
    screen->Open();
    Settle();
    // Closing drops the picture given earlier and reopening does not bring it back, so this press
    // has nothing to store.
    if (c.closeFirst) {
      screen->Close();
      Settle();
      screen->Open();
      Settle();
    }
    // Cleared last, so that only lines logged by the press itself can satisfy or spoil the check.
    log_.Clear();
    // Yields 0 for success. The log is read inside the lambda, so the check takes place wherever
    // the press runs, including under the other user.
    auto share = [&] {
      screen->_share->Press();
      return log_.Contains(LogLevel::Error, c.reason) && !log_.Contains(LogLevel::Info, "stored") ? 0 : 1;
    };
    // Permission bits do not stop root, so the read-only folder refuses the write only when the
    // press runs as an ordinary user.
    const int answer = c.unprivileged ? testsupport::RunUnprivileged(share) : share();
    EXPECT_EQ(answer, 0) << log_.Dump();
    EXPECT_FALSE(fs::exists(scores / "125.png"));
    // symlink_status does not follow links, so a linked folder skips this branch and is covered by
    // the check on elsewhere below.
    if (fs::is_directory(fs::symlink_status(scores))) {
      EXPECT_TRUE(fs::is_empty(scores));
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
  }
  // The plain file that stood in the folder's place in the first case must keep its content.
  EXPECT_EQ(testsupport::ReadFile(temp_.Path() / "data1" / EndGame::kScoresFolder), "mine");
}

TEST_F(EndGameTest, OnlyTheRussianCodeShowsTheRussianPicture) {
  // The match is exact: a region suffix or capital letters already select the other picture.
  const std::pair<const char*, bool> codes[] = {{"ru", true}, {"ru-RU", false}, {"RU", false}, {"", false}, {"en", false}};
  for (const auto& [code, russian] : codes) EXPECT_EQ(EndGame::ShowsRussianPicture(code), russian) << '"' << code << '"';

  // "de" stands for a language without a picture of its own, which gets the English one.
  for (const char* language : {"ru", "de", "en"}) {
    SCOPED_TRACE(language);
    Localization::Get().SetCurrentLanguage(language);
    EndGame* screen = MakeScreen();
    screen->Open();
    Settle();
    const bool russian = std::string(language) == "ru";
    EXPECT_EQ(screen->_ruImage->ActiveSelf(), russian);
    EXPECT_EQ(screen->_enImage->ActiveSelf(), !russian);
  }
}

TEST_F(EndGameTest, ItsButtonsRaiseTheirRequests) {
  std::vector<std::pair<UIState, bool>> raised;
  // No state machine exists in this test, so the listener just records each request with its
  // additional flag.
  UIStateMachine::OnOpenPanel.Add(
      engine::Listener<void(UIState, bool)>(ListenerKey{}, [&](UIState s, bool additional) { raised.emplace_back(s, additional); }));
  OpenWith(screen_, 3, Pattern(4, 4, 2));
  // The rating and other-games screens are requested as additional, to lie over this one; retry is
  // a plain request that replaces it.
  const std::pair<ui::Button*, std::pair<UIState, bool>> presses[] = {
      {screen_->_raiting.Get(), {UIState::Raiting, true}},
      {screen_->_ourGames.Get(), {UIState::OurGames, true}},
      {screen_->_retry.Get(), {UIState::Game, false}},
  };
  for (const auto& [button, request] : presses) {
    // Emptied before each press, so comparing with a one-element list also catches a button that
    // raises its request twice.
    raised.clear();
    button->Press();
    EXPECT_EQ(raised, (std::vector<std::pair<UIState, bool>>{request})) << UIStateName(request.first);
  }
}

// Through the state machine: the rating screen over the end screen and back, then the retry.
TEST_F(EndGameTest, RatingAndBackLeaveTheScreenAsItWasRetryTakesItDown) {
  auto* machine = Eng().CreateObject("StateMachine")->AddComponent<UIStateMachine>();
  for (UIState s : {UIState::Loading, UIState::Game})
    machine->_panels.emplace_back(testsupport::MakePanel(Eng(), canvas_, UIStateName(s), s));
  auto* rating = testsupport::MakePanel<RatingScreen>(Eng(), canvas_, "Rating", UIState::Raiting);
  rating->_return = testsupport::MakeButton(Eng(), &rating->Owner(), "RatingReturn", 540, 200);
  rating->_endScreen = &screen_->Owner();
  // The panels are registered before Boot, so the machine knows all of them when the first request
  // arrives.
  machine->_panels.emplace_back(screen_);
  machine->_panels.emplace_back(rating);
  machine->Boot();
  Settle();
  // A request may fade one panel out and then another in, hence the frames for two fades plus a
  // few spare.
  auto request = [&](UIState s, bool additional) {
    UIStateMachine::OnOpenPanel.Raise(s, additional);
    Driver().RunFrames(2 * kFadeFrames + 4);
  };
  using States = std::vector<UIState>;
  request(UIState::Game, false);

  std::shared_ptr<Picture> picture = Pattern(30, 60, 5);
  screen_->SetScore(42);
  screen_->SetImage(picture);
  // As an additional request it leaves the game panel in the opened list, below the end screen.
  request(UIState::End, true);
  ASSERT_TRUE(screen_->IsOpen);
  EXPECT_EQ(machine->_openedPanels, (States{UIState::Game, UIState::End}));

  screen_->_raiting->Press();
  // One fade is enough here: the rating screen fades in while the end screen stays open.
  Driver().RunFrames(kFadeFrames + 2);
  EXPECT_EQ(machine->CurrentPanel.Get(), rating);
  EXPECT_EQ(machine->_openedPanels, (States{UIState::Game, UIState::End, UIState::Raiting}));

  rating->_return->Press();
  Driver().RunFrames(2 * kFadeFrames + 4);
  EXPECT_EQ(machine->CurrentPanel.Get(), screen_);
  EXPECT_EQ(machine->_openedPanels, (States{UIState::Game, UIState::End}));
  EXPECT_FALSE(rating->Owner().ActiveSelf());
  EXPECT_TRUE(screen_->IsOpen);
  // Still one listener per button: returning from the overlay must not wire them again, or one
  // press would act twice.
  for (ui::Button* b : {screen_->_share.Get(), screen_->_raiting.Get(), screen_->_ourGames.Get(), screen_->_retry.Get()})
    EXPECT_EQ(b->OnClick().ListenerCount(), 1u) << b->Owner().Name();
  EXPECT_EQ(screen_->ImageData(), picture);
  EXPECT_EQ(screen_->_image->Texture(), picture);
  EXPECT_FALSE(picture->IsDestroyed());

  screen_->_retry->Press();
  Driver().RunFrames(2 * kFadeFrames + 4);
  EXPECT_FALSE(screen_->Owner().ActiveSelf());
  EXPECT_EQ(machine->_openedPanels, (States{UIState::Game}));
  for (ui::Button* b : {screen_->_share.Get(), screen_->_raiting.Get(), screen_->_ourGames.Get(), screen_->_retry.Get()})
    EXPECT_EQ(b->OnClick().ListenerCount(), 0u) << b->Owner().Name();
  // The screen's picture went with it: freed, and no longer shown or kept.
  EXPECT_TRUE(picture->IsDestroyed());
  EXPECT_EQ(screen_->ImageData(), nullptr);
  EXPECT_EQ(screen_->_image->Texture(), nullptr);
  // The score outlives the closing, unlike the picture.
  EXPECT_EQ(screen_->ScoreData(), 42);
}

// SetImage: the picture at once, its own size a frame later, its proportions a frame after that;
// whatever happens in between, the routine finishes only for the picture that is still the screen's.
TEST_F(EndGameTest, ThePictureRoutineFinishesOnlyForTheCurrentPicture) {
  struct Case {
    const char* name;
    std::function<void(EndGame& screen, const std::shared_ptr<Picture>& given)> between;  // after the first frame
    float ratio;  // the fitter's at the end
    bool fitterOn;
    const char* error;  // "" for none
  };
  // The fitter is set to 2.0 beforehand, so 2.0 at the end means the routine never wrote a ratio.
  // Otherwise it is width over height: 20 / 80 = 0.25 for the given picture and 90 / 30 = 3.0 for
  // the newer one.
  const Case cases[] = {
      {"nothing", [](EndGame&, const std::shared_ptr<Picture>&) {}, 0.25f, true, ""},
      {"the screen closes", [](EndGame& screen, const std::shared_ptr<Picture>&) { screen.Close(); }, 2.0f, false, ""},
      {"a newer picture", [](EndGame& screen, const std::shared_ptr<Picture>&) { screen.SetImage(Pattern(90, 30, 3)); },
       3.0f, true, ""},
      {"its maker destroys it", [](EndGame&, const std::shared_ptr<Picture>& given) { given->Destroy(); }, 2.0f, true,
       "has no pixels any more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_ = MakeScreen();
    screen_->Open();
    Settle();
    ui::AspectRatioFitter* fitter = screen_->_aspectRatioFitter.Get();
    fitter->SetAspectRatio(2.0f);
    log_.Clear();

    std::shared_ptr<Picture> given = Pattern(20, 80, 4);
    screen_->SetImage(given);
    // The fitter is off while the routine is under way, so it cannot override the size the picture
    // sets.
    EXPECT_FALSE(fitter->Enabled());
    EXPECT_EQ(screen_->_image->Texture(), given);
    Driver().RunFrame();
    EXPECT_EQ(screen_->_image->Owner().GetComponent<ui::RectTransform>()->RectSize(), (Vec2{20, 80}));
    c.between(*screen_, given);
    // The newer picture starts its own routine only now and needs two frames; the third is spare.
    Driver().RunFrames(3);
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), c.ratio);
    // Only closing leaves the fitter off. A destroyed picture turns it back on, with the old
    // ratio.
    EXPECT_EQ(fitter->Enabled(), c.fitterOn);
    if (*c.error == '\0') EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
    else EXPECT_TRUE(log_.Contains(LogLevel::Error, c.error)) << log_.Dump();
  }
}

TEST_F(EndGameTest, APictureTheSceneGaveTheViewIsNeverFreed) {
  std::shared_ptr<Picture> authored = Pattern(16, 16, 6);
  // Set on the view directly, not through SetImage, so the screen never takes charge of it and
  // closing must leave it alone.
  screen_->_image->SetTexture(authored);
  screen_->Open();
  Settle();
  screen_->Close();
  Settle();
  EXPECT_FALSE(authored->IsDestroyed());
  EXPECT_EQ(screen_->_image->Texture(), authored);
  EXPECT_FALSE(screen_->Owner().ActiveSelf());
}

// As the game has it: a closing that arrives while the screen still fades in does nothing.
TEST_F(EndGameTest, ACloseDuringTheFadeInDoesNothing) {
  std::shared_ptr<Picture> picture = Pattern(8, 8, 7);
  screen_->SetImage(picture);
  screen_->Open();
  // Five frames are fewer than the fade takes, so the close arrives halfway through the opening.
  Driver().RunFrames(5);
  screen_->Close();
  Settle();
  EXPECT_TRUE(screen_->IsOpen);
  // The ignored close must neither unwire the buttons nor free the picture.
  EXPECT_EQ(screen_->_share->OnClick().ListenerCount(), 1u);
  EXPECT_FALSE(picture->IsDestroyed());
}

}  // namespace
