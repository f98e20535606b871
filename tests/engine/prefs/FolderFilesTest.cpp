/*
 * Exercises EnsureOwnFolder and ReplaceFileInFolder against a real temporary folder, so links,
 * folders and files in the way are actual file system entries. The first function is checked for
 * what it accepts at a path, the second for swapping a file's contents through a temporary file
 * that is then renamed over the target. Failures are read from two places: the false return and a
 * phrase in the error text. After a write or a refusal the tests also look at the disk, for stray
 * temporary files and for damage outside the folder.
 */
#include "engine/prefs/FolderFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every name in the folder, so that a test sees a temporary file left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no set order, so the names are sorted to make comparison
  // with a fixed list stable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FolderFiles, TheFolderIsMadeWhenMissingAndRefusedWhenSomethingElseStandsThere) {
  testsupport::TempFolder temp;
  const fs::path elsewhere = temp.Path() / "elsewhere";
  fs::create_directory(elsewhere);
  struct Case {
    const char* name;
    // Sets up what stands at the path before the call; the lambdas capture nothing, so they
    // convert to plain function pointers.
    void (*prepare)(const fs::path& at, const fs::path& elsewhere);
    bool ok;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&, const fs::path&) {}, true, ""},
      {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, true, ""},
      {"a file", [](const fs::path& at, const fs::path&) { testsupport::WriteFile(at, "x"); }, false, "is a file"},
      {"a link to a folder", [](const fs::path& at, const fs::path& e) { fs::create_directory_symlink(e, at); }, false,
       "is a symbolic link"},
      {"a dangling link", [](const fs::path& at, const fs::path& e) { fs::create_symlink(e / "none", at); }, false,
       "is a symbolic link"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh name per case (Scores1, Scores2 and so on) keeps one case's leftovers from deciding
    // the next.
    const fs::path at = temp.Path() / ("Scores" + std::to_string(++n));
    c.prepare(at, elsewhere);
    std::string error;
    EXPECT_EQ(EnsureOwnFolder(at, error), c.ok);
    // An empty reason is found at position 0 in any string, so for the accepted cases this check
    // passes whatever the error holds.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (c.ok) {
      // symlink_status looks at the entry itself, so a link to a folder would not count as a
      // folder here.
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(at)));
    }
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
  std::string error;
  // Only the last level may be missing: "no" does not exist, so "parent" cannot be made inside it.
  EXPECT_FALSE(EnsureOwnFolder(temp.Path() / "no" / "parent", error));
  EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

TEST(FolderFiles, AWriteReplacesTheFileAndLeavesNothingElse) {
  testsupport::TempFolder temp;
  std::string error;
  ASSERT_TRUE(ReplaceFileInFolder(temp.Path(), "125.png", Bytes("first"), error)) << error;
  ASSERT_TRUE(ReplaceFileInFolder(temp.Path(), "125.png", Bytes("second, longer"), error)) << error;
  EXPECT_EQ(testsupport::ReadFile(temp.Path() / "125.png"), "second, longer");
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"125.png"});
  // Zero bytes is a valid content and gives an existing file of size 0, not an error.
  ASSERT_TRUE(ReplaceFileInFolder(temp.Path(), "empty.png", {}, error)) << error;
  EXPECT_EQ(fs::file_size(temp.Path() / "empty.png"), 0u);
}

TEST(FolderFiles, LinksAreNeverFollowed) {
  testsupport::TempFolder temp;
  const fs::path folder = temp.Path() / "Scores";
  const fs::path outside = temp.Path() / "outside.txt";
  fs::create_directory(folder);
  testsupport::WriteFile(outside, "keep me");
  std::string error;

  // A link standing where the file goes is replaced by the file; what it pointed to stays.
  fs::create_symlink(outside, folder / "7.png");
  ASSERT_TRUE(ReplaceFileInFolder(folder, "7.png", Bytes("picture"), error)) << error;
  EXPECT_FALSE(fs::is_symlink(folder / "7.png"));
  EXPECT_EQ(testsupport::ReadFile(folder / "7.png"), "picture");
  EXPECT_EQ(testsupport::ReadFile(outside), "keep me");

  // A link standing under the first temporary name is passed over, not written through.
  const std::string firstTemporary = ".8.png." + std::to_string(::getpid()) + "-0.tmp";
  // The name must match the one the writer tries first, process id included; under another name
  // the write would not meet the link and this part would prove nothing.
  fs::create_symlink(outside, folder / firstTemporary);
  ASSERT_TRUE(ReplaceFileInFolder(folder, "8.png", Bytes("picture"), error)) << error;
  EXPECT_EQ(testsupport::ReadFile(outside), "keep me");
  // The link is still there afterwards: cleaning up covers the writer's own temporary file, not an
  // entry it found in the way.
  EXPECT_TRUE(fs::is_symlink(folder / firstTemporary));

  // A link in the folder's place is refused.
  const fs::path linked = temp.Path() / "Linked";
  fs::create_directory_symlink(folder, linked);
  EXPECT_FALSE(ReplaceFileInFolder(linked, "9.png", Bytes("picture"), error));
  EXPECT_NE(error.find("opening the folder"), std::string::npos) << error;
  // Looks through the real folder, which is where a write through the link would have landed.
  EXPECT_FALSE(fs::exists(folder / "9.png"));
}

TEST(FolderFiles, AFailedWriteStopsAndTakesItsTemporaryFileAway) {
  testsupport::TempFolder temp;
  struct Case {
    const char* name;
    const char* file;
    const char* reason;
  };
  fs::create_directory(temp.Path() / "10.png");  // a folder where the file goes
  const Case cases[] = {
      {"a folder in the file's place", "10.png", "renaming"},
      {"a path for a name", "sub/11.png", "not a plain file name"},
      {"no name", "", "not a plain file name"},
      {"the parent", "..", "not a plain file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReplaceFileInFolder(temp.Path(), c.file, Bytes("picture"), error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The rename case fails only at the last step, when the temporary file already exists, so a list
  // holding just 10.png shows that it was removed.
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"10.png"});
  EXPECT_TRUE(fs::is_empty(temp.Path() / "10.png"));
}

}  // namespace
