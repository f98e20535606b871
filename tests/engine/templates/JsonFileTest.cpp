/*
 * Checks what the JSON reader accepts and refuses: size, nesting depth, repeated keys, syntax
 * errors and paths that are not regular files. Each test writes or creates its input in a
 * temporary folder, reads it and looks at the value or at the error's file and reason.
 */
#include "engine/templates/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

struct JsonFileCase {
  const char* label;
  std::string text;
  std::string refusal;  // empty: the file reads
};

TEST(JsonFile, RefusesWhatIsOverTheCapsAndNothingAtThem) {
  // 20 bytes and 3 levels. Apart from the oversized case, the texts stay within 20 bytes, so the
  // size check cannot hide the refusal a case is about; the nested objects take exactly 20.
  const JsonLimits limits{20, 3};
  const std::vector<JsonFileCase> cases = {
      {"size at the cap", "[1,2,3,4,5,6,7,8,90]", ""},
      {"size over the cap", "[1,2,3,4,5,6,7,8,900]", "file is larger than the 20-byte limit"},
      {"arrays at the depth cap", "[[[1]]]", ""},
      {"arrays over the depth cap", "[[[[1]]]]", "nested deeper than 3 levels"},
      {"objects over the depth cap", R"({"a":{"b":{"c":{}}}})", "nested deeper than 3 levels"},
      {"same key in two objects", R"([{"x":1},{"x":2}])", ""},
      {"same key twice in one object", R"({"a":{"x":1,"x":2}})", "key \"x\" appears twice in one object"},
      {"bad JSON", "[1,\n2,]", "bad JSON at line 2, column 3: syntax error"},
      {"empty file", "", "bad JSON at line 1, column 1: syntax error"},
  };
  testsupport::TempFolder folder;
  const std::filesystem::path& dir = folder.Path();
  for (const JsonFileCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = (dir / "case.json").string();
    testsupport::WriteFile(path, c.text);
    auto result = ReadJsonFile(path, limits);
    if (c.refusal.empty()) {
      EXPECT_TRUE(result.Ok()) << result.Error().Message();
    } else {
      ASSERT_FALSE(result.Ok());
      // The path is rewritten for each case, so each result must come from a fresh read.
      EXPECT_EQ(result.Error().file, path);
      EXPECT_THAT(result.Error().reason, HasSubstr(c.refusal));
    }
  }
  auto directory = ReadJsonFile(dir.string(), limits);
  ASSERT_FALSE(directory.Ok());
  EXPECT_EQ(directory.Error().reason, "not a regular file");
}

}  // namespace

namespace {

// Nlohmann's callback parser walks the enclosing array at the end of every object; ours must not,
// or a file of many small objects (a few hundred kilobytes) takes minutes to read.
TEST(JsonFile, AFileOfManySmallObjectsReadsInOnePass) {
  // About 900 kB of text, read below under the default limits. No time is measured: a reader that
  // rescans the array shows as a test that takes minutes.
  std::string text = "[";
  for (int i = 0; i < 300000; ++i) text += i == 0 ? "{}" : ",{}";
  text += "]";
  testsupport::TempFolder folder;
  const std::string path = (folder.Path() / "many.json").string();
  testsupport::WriteFile(path, text);
  auto result = ReadJsonFile(path);
  ASSERT_TRUE(result.Ok()) << result.Error().Message();
  EXPECT_EQ(result.Value().size(), 300000u);
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends. The
// kind of file must therefore be checked first, or this test would hang.
TEST(JsonFile, AFifoOrADeviceIsRefusedWithoutReadingIt) {
  testsupport::TempFolder folder;
  const std::string fifo = (folder.Path() / "fifo.json").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    auto result = ReadJsonFile(path);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().reason, "not a regular file");
  }
}

}  // namespace
