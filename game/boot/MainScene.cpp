#include "game/boot/MainScene.h"

#include "engine/audio/AudioComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsController.h"
#include "game/ads/PreInterstitialCanvas.h"
#include "game/audio/RegisterAudioComponents.h"
#include "game/boot/RegisterStartupComponents.h"
#include "game/custom/RegisterShopComponents.h"
#include "game/level/LevelFile.h"
#include "game/level/RegisterLevelControllerComponents.h"
#include "game/screens/RegisterScreenComponents.h"
#include "packages/quillon/Runtime/QuillonManager.h"

namespace game {

std::string MainScene::Path() { return std::string(INKGUARD_CONTENT_DIR) + "/" + kPath; }

void MainScene::RegisterComponents(engine::ComponentRegistry& registry) {
  LevelFile::RegisterComponents(registry);
  engine::ui::RegisterUiComponents(registry);
  engine::RegisterAudioComponents(registry);
  RegisterStartupComponents(registry);
  game::RegisterAudioComponents(registry);
  RegisterShopComponents(registry);
  RegisterScreenComponents(registry);
  RegisterLevelControllerComponents(registry);
  // The age screen and the ads.
  Velmora::Quillon::RegisterQuillonComponents(registry);
  AdsController::Describe(registry);
  PreInterstitialCanvas::Describe(registry);
}

}  // namespace game
