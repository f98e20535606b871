#pragma once
// Fixture for tests that run the real engine headless: a fresh engine, clean statics, and a
// capture of everything logged.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine::ResetAllStatics(); }
  ~EngineTest() override {
    engineInstance_.reset();
    engine::ResetAllStatics();
  }

  engine::Engine& Eng() { return *engineInstance_; }
  engine::HeadlessDriver& Driver() { return driver_; }

  engine::LogCapture log_;  // first, so that it sees the engine's own lines

 private:
  std::unique_ptr<engine::Engine> engineInstance_ = std::make_unique<engine::Engine>();
  engine::HeadlessDriver driver_{*engineInstance_};
};

}  // namespace testsupport
