// The main scene beside the level host: the level checker checks effect ids against the host's
// effect player, so the game's must be the same list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json EffectPlayerFields(const std::string& file) {
  std::ifstream in(std::string(INKGUARD_CONTENT_DIR) + "/" + file);
  const nlohmann::json document = nlohmann::json::parse(in);
  const nlohmann::json& objects = document.contains("root") ? document["root"]["children"] : document["objects"];
  for (const nlohmann::json& object : objects)
    if (object.value("name", "") == "ParticleHandler") return object.at("components").at(0).at("fields");
  return nullptr;
}

TEST(EffectPlayerContentTest, TheGamesEffectPlayerIsTheLevelHosts) {
  const nlohmann::json game = EffectPlayerFields("scenes/main.json");
  ASSERT_FALSE(game.is_null());
  EXPECT_EQ(game, EffectPlayerFields("scenes/levelhost.json"));
}

}  // namespace
