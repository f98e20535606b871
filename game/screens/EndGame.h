#pragma once
// The end screen: a final score and a record picture, with four buttons. Share stores the picture
// as "Scores/<score>.png" in the game's data folder; rating lays the rating screen over it, other
// apps the other-apps list, and retry goes back to the game. Whoever ends a game gives the score
// and the picture (SetScore, SetImage) and opens the screen; the game's own flow never does.
//
// The screen owns the picture it is given: closing frees it (and the texture made of it) and
// forgets it, so each opening expects a fresh SetImage. A picture the scene put on the raw image
// itself is never freed. Storing the picture writes a temporary file beside the target and renames
// it over, so a failure or a crash never leaves a torn file; a "Scores" that is a file or a
// symbolic link is refused. Every failure is logged and stops the share at its step.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/routine/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/BasePanel.h"

namespace game {

class RateUsScreen;

class EndGame : public BasePanel {
 public:
  // Under the data folder.
  static constexpr const char* kScoresFolder = "Scores";

  engine::Handle<engine::ui::RawImage> _image;
  engine::Handle<engine::ui::TextLabel> _score;
  engine::Handle<engine::ui::Button> _share;
  engine::Handle<engine::ui::Button> _retry;
  engine::Handle<engine::ui::Button> _ourGames;
  engine::Handle<engine::ui::Button> _raiting;
  engine::Handle<engine::ui::AspectRatioFitter> _aspectRatioFitter;
  // Shown when the language is Russian; _enImage for every other language.
  engine::Handle<engine::GameObject> _ruImage;
  engine::Handle<engine::GameObject> _enImage;
  // Nothing reads it.
  engine::Handle<RateUsScreen> rateUsScreen;

  int ScoreData() const { return _scoreData; }
  const std::shared_ptr<engine::Picture>& ImageData() const { return _imageData; }

  // Keeps the score and shows it in decimal digits.
  void SetScore(int score);
  // Takes the picture and shows it: at once in the raw image, a frame later at its own size, a
  // frame after that with the view kept at its proportions. Returns at once. A new picture
  // replaces the one the screen had, which is freed; none (or a destroyed one) is refused, logged.
  void SetImage(std::shared_ptr<engine::Picture> texture);

  engine::Task<> Close() override;
  engine::Task<> Open() override;

  // The language code that shows the Russian picture: "ru" exactly.
  static bool ShowsRussianPicture(std::string_view languageCode);
  // Where the record picture of a score goes: <data folder>/Scores/<score>.png.
  static std::filesystem::path RecordPath(const std::filesystem::path& dataFolder, int score);

 private:
  engine::Task<> ShowPicture(std::shared_ptr<engine::Picture> texture);
  // Frees the picture this screen was given, and takes it off the raw image.
  void FreePicture();
  void ShareRecord();
  void OnRaiting();
  void OnOurGames();
  void OnRetry();

  int _scoreData = 0;
  std::shared_ptr<engine::Picture> _imageData;
};

}  // namespace game
