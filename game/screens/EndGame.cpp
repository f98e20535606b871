/*
 * Shows the end-of-game screen with a score and a record picture, and can store that picture as a
 * PNG named after the score. SetImage hands the picture to a routine that sizes it over two
 * frames, and _imageData tells that routine whether its picture is still the current one. The
 * screen destroys the picture when it is replaced or the screen closes, so sharing works only in
 * between. The remaining buttons request another UI state.
 */
#include "game/screens/EndGame.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/FolderFiles.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/UIStateMachine.h"

namespace game {

// An exact match: "ru" gets the Russian picture, while "ru-RU" or an empty code gets the English
// one.
bool EndGame::ShowsRussianPicture(std::string_view languageCode) { return languageCode == "ru"; }

// The score alone names the file, so 120 gives "120.png" and a second record of 120 has the same
// path.
std::filesystem::path EndGame::RecordPath(const std::filesystem::path& dataFolder, int score) {
  return dataFolder / kScoresFolder / (std::to_string(score) + ".png");
}

void EndGame::SetScore(int score) {
  _scoreData = score;
  if (engine::ui::TextLabel* label = _score.Get()) label->SetText(std::to_string(score));
  else engine::Log::Error("EndGame on " + Owner().Path() + ": _score is not set; the score " + std::to_string(score) + " is kept but not shown");
}

void EndGame::SetImage(std::shared_ptr<engine::Picture> texture) {
  if (texture == nullptr || texture->IsDestroyed()) {
    engine::Log::Error("EndGame on " + Owner().Path() + ": SetImage was given no picture; the screen keeps what it had");
    return;
  }
  // Giving the same picture again must not free it, or the routine below would show a destroyed
  // one.
  if (_imageData != texture) FreePicture();
  ShowPicture(std::move(texture)).Forget();
}

// The picture is taken by value, so the coroutine keeps its own reference across the frames even
// after FreePicture resets _imageData.
engine::Task<> EndGame::ShowPicture(std::shared_ptr<engine::Picture> texture) {
  engine::Handle<EndGame> self(this);
  // Off while the view takes the picture's native size; it comes back on at the end, once it has
  // the new ratio.
  if (engine::ui::AspectRatioFitter* fitter = _aspectRatioFitter.Get()) fitter->SetEnabled(false);
  _imageData = texture;
  if (engine::ui::RawImage* image = _image.Get()) image->SetTexture(texture);
  else engine::Log::Error("EndGame on " + Owner().Path() + ": _image is not set; the record picture is not shown");

  // After each frame the picture must still be this screen's: a closing in between has freed it,
  // a newer SetImage has taken its place, and either way this routine has nothing more to do.
  engine::DelayAwaiter first = engine::NextFrame();
  co_await first;
  EndGame* screen = self.Get();
  if (screen == nullptr || screen->_imageData != texture) co_return;
  if (engine::ui::RawImage* image = screen->_image.Get()) image->SetNativeSize();

  engine::DelayAwaiter second = engine::NextFrame();
  co_await second;
  screen = self.Get();
  if (screen == nullptr || screen->_imageData != texture) co_return;
  engine::ui::AspectRatioFitter* fitter = screen->_aspectRatioFitter.Get();
  if (fitter == nullptr) {
    engine::Log::Error("EndGame on " + screen->Owner().Path() + ": _aspectRatioFitter is not set; the picture keeps its own size");
    co_return;
  }
  if (texture->Height() > 0 && texture->Width() > 0) {
    // Cast before dividing, since whole numbers would lose the fraction: 1080 by 1920 gives
    // 0.5625, not 0.
    fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
  } else {
    // Its maker destroyed it meanwhile; a ratio of its (missing) sides would be no number.
    engine::Log::Error("EndGame on " + screen->Owner().Path() +
                       ": the record picture has no pixels any more; the view keeps its proportions");
  }
  fitter->SetEnabled(true);
}

void EndGame::FreePicture() {
  if (_imageData == nullptr) return;
  // The view is cleared only if it still shows this picture, and before the picture is destroyed,
  // so it is not left pointing at a dead one.
  if (engine::ui::RawImage* image = _image.Get(); image != nullptr && image->Texture() == _imageData)
    image->SetTexture(nullptr);
  _imageData->Destroy();
  _imageData.reset();
}

engine::Task<> EndGame::Open() {
  // IsOpen turns true only after the fade, so a second call during it gets past this line;
  // AttachClick then skips the handlers already attached and the base Open returns at once.
  if (IsOpen) co_return;
  const bool russian = ShowsRussianPicture(engine::Localization::Get().CurrentLanguage());
  if (engine::GameObject* ru = _ruImage.Get()) ru->SetActive(russian);
  else engine::Log::Error("EndGame on " + Owner().Path() + ": _ruImage is not set");
  if (engine::GameObject* en = _enImage.Get()) en->SetActive(!russian);
  else engine::Log::Error("EndGame on " + Owner().Path() + ": _enImage is not set");
  AttachClick(_share.Get(), engine::Bind(this, &EndGame::ShareRecord));
  AttachClick(_raiting.Get(), engine::Bind(this, &EndGame::OnRaiting));
  AttachClick(_ourGames.Get(), engine::Bind(this, &EndGame::OnOurGames));
  AttachClick(_retry.Get(), engine::Bind(this, &EndGame::OnRetry));
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> EndGame::Close() {
  // Still fading in, or already closed: nothing to take down.
  if (!IsOpen) co_return;
  engine::Handle<EndGame> self(this);
  DetachHandlers();
  // Freed before the release below, so that this screen no longer holds the picture when unused
  // ones are collected.
  FreePicture();
  if (engine::ui::UiSystem* ui = GetEngine().FindSubsystem<engine::ui::UiSystem>()) {
    engine::Task<> release = ui->ReleaseUnusedPictures();
    co_await release;
  }
  // The screen may have been destroyed during the release, so it is looked up again before its
  // fade starts.
  EndGame* screen = self.Get();
  if (screen == nullptr) co_return;
  // The qualified name bypasses the virtual call; a plain Close would enter this override again,
  // with IsOpen still true.
  engine::Task<> base = screen->BasePanel::Close();
  co_await base;
}

// Runs from checks to writing, and each failure logs its reason and stops, so the success line
// appears only after the file has been replaced.
void EndGame::ShareRecord() {
  if (_imageData == nullptr || _imageData->IsDestroyed()) {
    engine::Log::Error("EndGame: no record picture to store (none was given since the screen last closed); nothing is written");
    return;
  }
  const std::filesystem::path& data = GetEngine().DataFolder();
  if (data.empty()) {
    engine::Log::Error("EndGame: the game has no data folder this run; the record picture is not stored");
    return;
  }
  const std::filesystem::path file = RecordPath(data, _scoreData);
  const std::filesystem::path folder = file.parent_path();
  std::string error;
  if (!engine::EnsureOwnFolder(folder, error)) {
    engine::Log::Error("EndGame: the record picture is not stored: " + error);
    return;
  }
  // Encoded in memory first, so a picture that cannot be encoded leaves an earlier file of the
  // same score untouched.
  const std::optional<std::vector<std::uint8_t>> png = _imageData->EncodePng(error);
  if (!png) {
    engine::Log::Error("EndGame: the record picture cannot be encoded, nothing is written: " + error);
    return;
  }
  if (!engine::ReplaceFileInFolder(folder, file.filename().string(), *png, error)) {
    engine::Log::Error("EndGame: the record picture is not stored: " + error);
    return;
  }
  engine::Log::Info("EndGame: record picture stored as " + file.string());
}

// These three handlers only make a request to the state machine; none of them closes this panel
// itself.
void EndGame::OnRaiting() { UIStateMachine::Request(UIState::Raiting, true); }
void EndGame::OnOurGames() { UIStateMachine::Request(UIState::OurGames, true); }
void EndGame::OnRetry() { UIStateMachine::Request(UIState::Game, false); }

}  // namespace game
