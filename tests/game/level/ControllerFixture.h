#pragma once
// Fixture for the level controller, the kits controller and the test picker: the start-up fixture
// with a loaded record, small level files written into the test's own folder (numbered as each
// test needs), the controller's objects, a kits controller with kits made in code, and fake
// victory and losing panels that note what they were given.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/custom/CustomData.h"
#include "game/custom/CustomizationController.h"
#include "game/level/GameController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelTemplate.h"
#include "game/level/ParticleHandler.h"
#include "game/screens/LosingPanelBase.h"
#include "game/screens/VictoryPanelBase.h"
#include "tests/game/boot/StartupFixture.h"
#include "tests/support/TempFolder.h"

namespace controllertest {

class FakeVictoryPanel : public game::VictoryPanelBase {
 public:
  struct Data {
    int level, coins, next;
    bool operator==(const Data&) const = default;
  };
  void SetData(int LevelNum, int CoinsAdded, int nextLevelNumber) override {
    data.push_back({LevelNum, CoinsAdded, nextLevelNumber});
  }
  engine::Task<> Open() override {
    ++opens;
    co_return;
  }
  std::vector<Data> data;
  int opens = 0;
};

class FakeLosingPanel : public game::LosingPanelBase {
 public:
  void SetData(int levelNumber) override { levels.push_back(levelNumber); }
  engine::Task<> Open() override {
    ++opens;
    co_return;
  }
  std::vector<int> levels;
  int opens = 0;
};

// A level: its background, drawing area, line, fall zone, one ground piece, a tutorial hint, a
// crate that waits for a tap, and three characters on kinematic bodies (so nothing moves): Simba
// and Marmon protected, a hostile Bully. With `oddGround`, an other-object that wears the Ground
// slot stands before the background.
inline std::string LevelText(int number, const std::string& name, bool oddGround = false) {
  const std::string odd = oddGround ? R"({"id": "odd", "name": "Odd", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/ball.svg", "size": [0.3, 0.3]}}},
        {"type": "OtherCustomObject", "fields": {"_customType": "Ground", "_spriteRenderer": {"ref": "odd"}}}]},)"
                                    : "";
  const auto character = [](const char* id, const char* kind, bool positive, float x) {
    return std::string(R"({"id": ")") + id + R"(", "name": ")" + id + R"(", "tag": "Character", "position": [)" +
           std::to_string(x) + R"(, -3.5], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": null}},
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}},
        {"type": "BaseCharacter", "fields": {"_charType": ")" + kind + R"(", "_isPositiveCharacter": )" +
           (positive ? "true" : "false") + R"(, "_spriteRenderer": {"ref": ")" + id + R"("}, "particles": [0],
          "Rigidbody": {"ref": ")" + id + R"("}}}]})";
  };
  return R"({"format": 1, "root": {"name": ")" + name + R"(", "components": [
      {"type": "LevelData", "fields": {"_levelnumber": )" + std::to_string(number) + R"(, "_characterViewData": "characters/views.json"}}],
    "children": [)" + odd + R"(
      {"id": "bg", "name": "Background", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": null}},
        {"type": "OtherCustomObject", "fields": {"_customType": "BG", "_spriteRenderer": {"ref": "bg"}}}]},
      {"name": "DrawArea", "tag": "Plane", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [5.7, 10.2], "isTrigger": true}},
        {"type": "LineCreator", "fields": {"_weightCap": 25}}]},
      {"id": "line", "name": "Line", "tag": "Line", "components": [
        {"type": "LineRenderer", "fields": {"useWorldSpace": false, "material": {"texture": "art/ink.svg"}}},
        {"type": "Rigidbody2D", "fields": {"bodyType": "Static"}},
        {"type": "EdgeCollider2D", "fields": {"points": []}}]},
      {"id": "fall", "name": "FallZone", "tag": "Fall", "position": [0, -7], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [40, 1]}},
        {"type": "FallDamageObj", "fields": {"_collider": {"ref": "fall"}}}]},
      {"id": "ground", "name": "Ground", "tag": "Ground", "components": [
        {"type": "SpriteShapeRenderer", "fields": {"outline": [[-3, -5], [3, -5], [3, -4], [-3, -4]],
          "profile": {"fillColor": [0.5, 0.4, 0.3, 1]}}},
        {"type": "PolygonCollider2D", "fields": {"points": [[-3, -5], [3, -5], [3, -4], [-3, -4]]}},
        {"type": "GroundCustomObject", "fields": {"_customType": "Ground", "_controller": {"ref": "ground"}}}]},
      {"name": "Hint", "tag": "Tutor"},
      {"id": "crate", "name": "Crate", "position": [0, 2], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/crate.svg", "size": [0.6, 0.6]}}},
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}},
        {"type": "FallingProp", "fields": {"particles": [1, 2], "_customType": "Falling"}}]},
      )" + character("Simba", "Simba", true, -1.5f) + "," + character("Marmon", "Marmon", true, 0.0f) + "," +
         character("Bully", "Bully", false, 1.5f) + R"(
    ]}})";
}

// A kit whose every picture is "<key>/<slot>.svg" and whose shape, material and looks are told
// apart by their textures; `slots` limits the pictures it gives (empty: every slot).
inline std::shared_ptr<const game::CustomData> MakeKit(const std::string& key, std::vector<game::CustomType> slots = {}) {
  auto kit = std::make_shared<game::CustomData>();
  kit->CustomKey = key;
  for (int i = 0; i < game::kCustomTypeCount; ++i) {
    const auto slot = static_cast<game::CustomType>(i);
    if (!slots.empty() && std::find(slots.begin(), slots.end(), slot) == slots.end()) continue;
    kit->CustomElements.push_back({slot, {key + "/" + std::string(game::CustomTypeName(slot)) + ".svg", {2.0f, 3.0f}}});
  }
  kit->CustomShape.fillTexture = key + "/ground-fill.svg";
  kit->CustomMaterial.texture = key + "/line.svg";
  const auto view = [&key](game::CharacterType type, const std::string& name) {
    game::ViewData v;
    v.CharacterType = type;
    v.Stage1.texture = key + "/" + name + "-normal.svg";
    v.Stage2.texture = key + "/" + name + "-damaged.svg";
    v.Stage3.texture = key + "/" + name + "-destroyed.svg";
    v.StageEmotion.texture = key + "/" + name + "-emotion.svg";
    return v;
  };
  kit->SimbaData = view(game::CharacterType::Simba, "simba");
  kit->MarmonData = view(game::CharacterType::Marmon, "marmon");
  return kit;
}

class ControllerFixture : public startuptest::StartupFixture {
 protected:
  void SetUp() override {
    LoadSave();
    engine::GameObject* root = Eng().CreateObject("GameController");
    camera_ = Eng().CreateObject("Main Camera", root)->AddComponent<engine::Camera>();
    cursor_ = Eng().CreateObject("DrawCursor", root);
    levels_ = Eng().CreateObject("Levels", root);
    title_ = Eng().CreateObject("Title")->AddComponent<engine::ui::TextLabel>();
    effects_ = Eng().CreateObject("ParticleHandler")->AddComponent<game::ParticleHandler>();
    for (int i = 0; i < 3; ++i) {
      engine::ParticleTemplate effect;
      effect.durationSeconds = 0.1f;
      effects_->particle.push_back(effect);
    }
    effects_->poolSize = {1, 1, 1};
    kits_ = Eng().CreateObject("Kits")->AddComponent<game::CustomizationController>();
    kits_->_datas = {MakeKit("Base"), MakeKit("Red")};
    engine::GameObject* panels = Eng().CreateObject("Panels");
    victory_ = panels->AddComponent<FakeVictoryPanel>();
    lose_ = panels->AddComponent<FakeLosingPanel>();
    root_ = root;
    controller_ = MakeController();
  }

  // A controller wired to the fixture's objects, on the controller's object or on a new one.
  game::GameController* MakeController(const std::string& objectName = {}) {
    engine::GameObject* object = objectName.empty() ? root_ : Eng().CreateObject(objectName);
    auto* controller = object->AddComponent<game::GameController>();
    controller->_camera = camera_;
    controller->_drawCour = cursor_;
    controller->_parent = levels_;
    controller->_textScore = title_;
    controller->_particleHandler = effects_;
    controller->_customizationController = kits_;
    controller->_victory = victory_;
    controller->_lose = lose_;
    if (controller_ != nullptr) controller->levelDatas = controller_->levelDatas;
    return controller;
  }

  // Writes level files with these numbers (named LevelN) and gives them to the controller in order.
  void SetLevels(const std::vector<int>& numbers, bool oddGround = false) {
    controller_->levelDatas.clear();
    for (int number : numbers) {
      const std::filesystem::path file = temp_.Path() / ("level" + std::to_string(number) + ".json");
      testsupport::WriteFile(file, LevelText(number, "Level" + std::to_string(number), oddGround));
      engine::TemplateResult<std::shared_ptr<const game::LevelTemplate>> level = game::LevelTemplate::Load(file.string());
      ASSERT_TRUE(level.Ok()) << level.Error().Message();
      controller_->levelDatas.push_back(level.Value());
    }
  }

  void BootKits() {
    kits_->Boot().Forget();
    Driver().RunFrame();
  }

  game::SaveData& Record() { return saveController_->SaveData; }
  std::string RecordText() { return TextOf(Record()); }
  game::LevelData* Live() const { return controller_->_currentLevel.Get(); }
  int LiveNumber() const { return Live() != nullptr ? Live()->LevelNumber() : -1; }
  // The live level's object of that name.
  engine::GameObject* InLevel(const std::string& name) const { return Live()->Owner().FindChild(name); }
  // How many levels are in the scene (those on their way out included until the frame ends).
  std::size_t LevelCount() { return Eng().FindComponents<game::LevelData>(true).size(); }

  testsupport::TempFolder temp_;
  engine::GameObject* root_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::GameObject* cursor_ = nullptr;
  engine::GameObject* levels_ = nullptr;
  engine::ui::TextLabel* title_ = nullptr;
  game::ParticleHandler* effects_ = nullptr;
  game::CustomizationController* kits_ = nullptr;
  FakeVictoryPanel* victory_ = nullptr;
  FakeLosingPanel* lose_ = nullptr;
  game::GameController* controller_ = nullptr;
};

}  // namespace controllertest
