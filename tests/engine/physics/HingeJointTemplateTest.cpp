// Hinge joints from templates.
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Loads hinge joints from JSON text and checks the component that results. Each test passes its
// text to the load helper, which writes it to a file in a temporary folder and instantiates that
// file, so the real file path is exercised. The registry must hold the physics components before
// the first load, which the constructor sees to. The loader is built from the registry and so has
// to be declared after it.
class HingeJointTemplateTest : public testsupport::EngineTest {
 protected:
  HingeJointTemplateTest() { RegisterPhysicsComponents(registry_); }

  TemplateResult<GameObject*> Load(const std::string& text) {
    const auto file = folder_.Path() / "hinge.json";
    testsupport::WriteFile(file, text);
    return loader_.Instantiate(file.string());
  }

  ComponentRegistry registry_;
  TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
};

// The plank refers to its parent by template id, and the reference must resolve to the very
// Rigidbody2D on the pin.
TEST_F(HingeJointTemplateTest, ReadsTheConnectedBodyAnchorsAndMotor) {
  auto loaded = Load(R"({"format": 1, "root": {"id": "pin", "name": "Pin", "position": [1, 2], "components": [
      {"type": "Rigidbody2D", "fields": {"bodyType": "Static"}}],
    "children": [{"name": "Plank", "components": [
      {"type": "Rigidbody2D"},
      {"type": "HingeJoint2D", "fields": {"connectedBody": {"ref": "pin"}, "anchor": [0.5, 0], "useMotor": true,
                                          "motor": {"motorSpeed": -90, "maxMotorTorque": 50}}}]}]}})");
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  GameObject* pin = loaded.Value();
  auto* joint = pin->FindChild("Plank")->GetComponent<HingeJoint2D>();
  EXPECT_EQ(joint->ConnectedBody(), pin->GetComponent<Rigidbody2D>());
  EXPECT_EQ(joint->Anchor(), (Vec2{0.5f, 0.0f}));
  EXPECT_TRUE(joint->UseMotor());
  EXPECT_FLOAT_EQ(joint->Motor().motorSpeed, -90.0f);
  EXPECT_FLOAT_EQ(joint->Motor().maxMotorTorque, 50.0f);
  // The template gives no connected anchor, so the automatic setting must still be on after
  // loading.
  EXPECT_TRUE(joint->AutoConfigureConnectedAnchor());
  // The Box2D joint is checked after a frame, once the loaded objects have taken part in a step.
  Driver().RunFrame();
  EXPECT_NE(joint->Box2DJoint(), nullptr);
}

TEST_F(HingeJointTemplateTest, AnUnknownMotorKeyIsRefused) {
  auto loaded = Load(R"({"format": 1, "root": {"name": "Plank", "components": [
      {"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "fields": {"motor": {"speed": 10}}}]}})");
  ASSERT_FALSE(loaded);
  // The field names the component and its property, while the offending key inside the motor
  // object appears in the reason.
  EXPECT_EQ(loaded.Error().field, "HingeJoint2D.motor");
  EXPECT_NE(loaded.Error().reason.find("unknown key \"speed\""), std::string::npos) << loaded.Error().reason;
}

}  // namespace
