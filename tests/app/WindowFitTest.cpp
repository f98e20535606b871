#include "app/WindowFit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, PortraitWindowFitsTheUsableArea) {
  struct Case {
    int usableWidth;
    int usableHeight;
    app::WindowSize expected;
  };
  const Case cases[] = {
      {1366, 728, {376, 669}},   // a laptop screen less its panel: no longer partly off screen
      {1920, 1040, {538, 956}},
      {2560, 1400, {540, 960}},  // never larger than the reference
      {600, 1000, {518, 920}},
      {400, 1200, {384, 682}},   // a narrow area limits the width
      {100, 100, {135, 240}},    // a tiny area still gets a usable window
      {0, 0, {540, 960}},        // unknown: the reference size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableWidth << "x" << c.usableHeight);
    const app::WindowSize got = app::FitPortraitWindow(c.usableWidth, c.usableHeight, 540, 960);
    EXPECT_EQ(got, c.expected) << got.width << "x" << got.height;
    if (c.usableHeight >= 300) {
      EXPECT_LE(got.height, c.usableHeight);
      EXPECT_LE(got.width, c.usableWidth);
    }
  }
}

}  // namespace
