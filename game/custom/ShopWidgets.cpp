/*
 * Gives the shop's cards and rows stateless helpers that look up their handle anew on each call.
 * Load vets a path before the price cache sees it and returns either a table or null with the
 * reason in `why`.
 */
#include "game/custom/ShopWidgets.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/custom/PriceConfigFile.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/save/SaveController.h"
#include "game/wallet/CoinLabel.h"

namespace game {

SaveController* ShopWidgets::LoadedSave() {
  SaveController* save = SaveController::instance.Get();
  // A controller whose record is still loading counts as absent, so callers need just one null
  // check before they read or change the record.
  return save != nullptr && save->IsLoaded() ? save : nullptr;
}

void ShopWidgets::Show(const engine::Handle<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* b = button.Get()) b->Owner().SetActive(shown);
}

void ShopWidgets::Wire(const engine::Handle<engine::ui::Button>& button, engine::Listener<void()> handler,
                       std::string_view who) {
  if (engine::ui::Button* b = button.Get()) b->OnClick().AddListener(std::move(handler));
  else engine::Log::Error(std::string(who) + ": a button to wire is not set");
}

void ShopWidgets::SetPrice(const engine::Handle<engine::ui::TextLabel>& label, int price, std::string_view between) {
  if (engine::ui::TextLabel* l = label.Get()) l->SetText(CoinLabel::Text(price, between));
}

std::shared_ptr<const PriceConfig> ShopWidgets::Load(const std::string& path, std::string& why) {
  // A data file names its price table under content/ only.
  if (std::string refused = CharacterViewDataFile::WhyNotNamable(path); !refused.empty()) {
    why = "\"" + path + "\": " + refused;
    return nullptr;
  }
  // Get caches by file, so cards and rows that name the same one share a table. ReadPriceConfig
  // puts the reason for a failure into its own message.
  engine::TemplateResult<std::shared_ptr<const PriceConfig>> config = PriceConfigFile::Get(path);
  if (!config) {
    why = config.Error().Message();
    return nullptr;
  }
  return config.Value();
}

}  // namespace game
