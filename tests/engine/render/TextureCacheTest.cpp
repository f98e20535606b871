// Texture paths come from data files: only regular files under the content folder are read, and
// only after their size is checked. A sprite naming /dev/zero used to read until memory ran out,
// and one naming a fifo blocked the first frame for ever.
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TextureCacheTest : public testsupport::EngineTest {
 protected:
  TextureCacheTest() {
    // content/ holds one good picture; beside it lies another, and a link from inside to it.
    fs::create_directories(content_ / "art");
    fs::copy_file(fs::path(INKGUARD_CONTENT_DIR) / "art" / "crate.svg", content_ / "art" / "crate.svg");
    fs::copy_file(fs::path(INKGUARD_CONTENT_DIR) / "art" / "crate.svg", temp_.Path() / "outside.svg");
    fs::create_symlink(temp_.Path() / "outside.svg", content_ / "art" / "link.svg");
    fs::create_symlink("/dev/zero", content_ / "art" / "zero.svg");
    mkfifo((content_ / "art" / "fifo.svg").c_str(), 0600);
    testsupport::WriteFile(content_ / "art" / "big.svg", std::string(TextureCache::kMaxFileBytes + 1, ' '));
    RenderDeviceOptions options;
    options.contentDir = content_.string();
    device_ = RenderDevice::Create(options);
  }

  testsupport::TempFolder temp_;
  fs::path content_ = temp_.Path() / "content";
  std::unique_ptr<RenderDevice> device_;
};

struct PathCase {
  std::string path;
  const char* reason;  // empty: it loads
};

TEST_F(TextureCacheTest, OnlyRegularFilesUnderTheContentFolderAreRead) {
  ASSERT_NE(device_, nullptr) << log_.Dump();
  TextureCache& cache = device_->Textures();
  const std::vector<PathCase> cases = {
      {"art/crate.svg", ""},
      {"art/../art/crate.svg", "\"..\" would leave content/"},
      {"../outside.svg", "\"..\" would leave content/"},
      {(temp_.Path() / "outside.svg").string(), "an absolute path"},
      {"/dev/zero", "an absolute path"},
      {"art/link.svg", "a link leads outside content/"},
      {"art/zero.svg", "a link leads outside content/"},
      {"art/fifo.svg", "not a regular file"},
      {"art", "not a regular file"},
      {"art/big.svg", "file is larger than the 16777216-byte limit"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    log_.Clear();
    const Texture* texture = cache.Get(c.path, 32, 32);
    if (*c.reason == '\0') {
      EXPECT_NE(texture, nullptr) << log_.Dump();
      continue;
    }
    EXPECT_EQ(texture, nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Texture " + c.path + ": ")) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.reason)) << log_.Dump();
  }
}

TEST_F(TextureCacheTest, AskedSizesAreCapped) {
  ASSERT_NE(device_, nullptr) << log_.Dump();
  const Texture* texture = device_->Textures().Get("art/crate.svg", 1 << 30, 1 << 30);
  ASSERT_NE(texture, nullptr) << log_.Dump();
  EXPECT_LE(texture->Width(), TextureCache::kMaxSidePx);
  EXPECT_LE(texture->Height(), TextureCache::kMaxSidePx);
}

}  // namespace
