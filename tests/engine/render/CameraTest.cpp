/*
 * Checks the camera's mapping between screen pixels and world units, and which camera counts as
 * the main one. The expected numbers rest on a 540 by 960 portrait view with the camera's position
 * at its centre. Points are mapped one way against known values, then both ways for several sizes
 * and positions.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

class CameraTest : public testsupport::EngineTest {
 protected:
  Camera* camera_ = Eng().CreateObject("Main Camera")->AddComponent<Camera>();
};

TEST_F(CameraTest, PortraitViewIsTenUnitsTall) {
  // 960 pixels over 10 units give 96 pixels per unit, and 540 / 96 = 5.625 units of width.
  EXPECT_FLOAT_EQ(camera_->PixelsPerUnit(), 96.0f);
  EXPECT_FLOAT_EQ(camera_->ViewSize().y, 10.0f);
  EXPECT_FLOAT_EQ(camera_->ViewSize().x, 5.625f);
}

TEST_F(CameraTest, MapsKnownPoints) {
  struct Case {
    Vec3 cameraAt;
    Vec2 screen;
    Vec3 world;
  };
  // The offset from the screen centre (270, 480) is divided by 96 and added to the camera's
  // position: the top left corner gives (0 - 270) / 96 = -2.8125 and (480 - 0) / 96 = 5.
  const Case cases[] = {
      {{0, 0, -10}, {270, 480}, {0, 0}},
      {{0, 0, -10}, {0, 0}, {-2.8125f, 5.0f}},
      {{0, 0, -10}, {540, 960}, {2.8125f, -5.0f}},
      {{0, 0, -10}, {270, 384}, {0, 1}},  // screen y grows downwards, world y upwards
      {{3, -2, -10}, {270, 480}, {3, -2}},
  };
  for (const Case& c : cases) {
    camera_->Owner().GetTransform().SetPosition(c.cameraAt);
    const Vec3 world = camera_->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-5f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(world.y, c.world.y, 1e-5f) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(world.z, 0.0f);
  }
}

TEST_F(CameraTest, ScreenWorldMappingRoundTrips) {
  const float sizes[] = {5.0f, 3.5f, 12.0f};
  const Vec3 positions[] = {{0, 0, 0}, {1.25f, -7.5f, -10}, {-40, 12, 3}};
  // The last point lies outside the view, since the mapping is not clamped to the screen.
  const Vec2 screens[] = {{0, 0}, {540, 960}, {13.5f, 901.25f}, {270, 480}, {-50, 1200}};
  for (float size : sizes) {
    camera_->SetOrthographicSize(size);
    for (const Vec3& at : positions) {
      camera_->Owner().GetTransform().SetPosition(at);
      for (const Vec2& s : screens) {
        const Vec2 back = camera_->WorldToScreenPoint(camera_->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-3f);
        EXPECT_NEAR(back.y, s.y, 1e-3f);
      }
      const Vec3 w{0.7f, -1.9f, 0.0f};
      const Vec3 again = camera_->ScreenToWorldPoint(camera_->WorldToScreenPoint(w));
      EXPECT_NEAR(again.x, w.x, 1e-4f);
      EXPECT_NEAR(again.y, w.y, 1e-4f);
    }
  }
}

TEST_F(CameraTest, MainIsTheFirstLiveCamera) {
  Camera* second = Eng().CreateObject("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera_);
  // Disabling is enough to lose the role; the first camera's object still exists.
  camera_->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
}

}  // namespace
