/*
 * Checks the command-line parser from both sides: accepted arguments must land in the right
 * fields, and refused ones must give no result and a message that names the trouble. Flags of the
 * application take their value as the next argument, while platform settings use the --name=value
 * form.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
  std::string error;
  auto parsed = app::ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--cloud-dir", "c",
                                       "--screenshot", "out.png", "--script", "play.txt", "--level", "l.json",
                                       "--software", "--sign-in=never", "--url-opening=log"},
                                      error);
  // Stops the test here on a failed parse, since the lines below dereference the result.
  ASSERT_TRUE(parsed) << error;
  EXPECT_TRUE(parsed->headless);
  EXPECT_TRUE(parsed->software);
  EXPECT_EQ(parsed->frames, 120);
  EXPECT_EQ(parsed->dataDir, "/tmp/d");
  EXPECT_EQ(parsed->cloudDir, "c");
  EXPECT_EQ(parsed->screenshot, "out.png");
  EXPECT_EQ(parsed->script, "play.txt");
  EXPECT_EQ(parsed->level, "l.json");
  EXPECT_FALSE(parsed->demo);
  // Platform settings are handed on as whole texts in the order given, not split into name and
  // value.
  EXPECT_EQ(parsed->platformFlags, (std::vector<std::string>{"--sign-in=never", "--url-opening=log"}));

  // With no arguments parsing still succeeds, and the switches are off, the frame count is unset
  // and the platform list is empty.
  auto empty = app::ParseCommandLine({}, error);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->headless);
  EXPECT_FALSE(empty->software);
  EXPECT_FALSE(empty->frames);
  EXPECT_FALSE(empty->demo);
  EXPECT_TRUE(empty->platformFlags.empty());
  EXPECT_TRUE(app::ParseCommandLine({"--demo"}, error)->demo);
  EXPECT_FALSE(empty->debugLevels);
  EXPECT_TRUE(app::ParseCommandLine({"--debug-levels"}, error)->debugLevels);
  EXPECT_FALSE(empty->openPanel);
  // The accepted panel names, spelled exactly so: the next test expects "end" in lower case to be
  // refused.
  for (const char* panel : {"End", "Raiting", "BuyPopup"})
    EXPECT_EQ(app::ParseCommandLine({"--open-panel", panel}, error)->openPanel, panel);
}

TEST(CommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    // A fragment that must occur somewhere in the message, so the wording around it may change.
    const char* error;
  };
  // Covers missing values, malformed or out-of-range numbers, repeats, conflicting flags and
  // unknown names. In the --script case the next argument is itself a flag, which must not be
  // taken as the value.
  const std::vector<Case> cases = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number of at least 1, got \"ten\""},
      {{"--frames", "0"}, "at least 1"},
      {{"--frames", "12x"}, "got \"12x\""},
      {{"--frames", "3", "--frames", "4"}, "--frames is given twice"},
      {{"--script", "--headless"}, "--script needs a value"},
      {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
      {{"--level"}, "--level needs a value"},
      {{"--fast"}, "unknown argument \"--fast\""},
      {{"--demo", "--demo"}, "--demo is given twice"},
      {{"--software", "--software"}, "--software is given twice"},
      {{"--demo", "--level", "l.json"}, "--level and --demo"},
      {{"--debug-levels", "--debug-levels"}, "--debug-levels is given twice"},
      {{"--debug-levels", "--level", "l.json"}, "--debug-levels shows the level picker of the main scene"},
      {{"--demo", "--debug-levels"}, "not with --level or --demo"},
      {{"--open-panel"}, "--open-panel needs a value"},
      {{"--open-panel", "Shop"}, "--open-panel opens End, Raiting or BuyPopup, not \"Shop\""},
      {{"--open-panel", "end"}, "not \"end\""},
      {{"--open-panel", "End", "--open-panel", "End"}, "--open-panel is given twice"},
      {{"--open-panel", "End", "--demo"}, "--open-panel opens a screen of the main scene"},
      {{"--colour=blue"}, "--colour=blue: unknown setting"},
      {{"--sign-in-ms=soon"}, "--sign-in-ms=soon: expected milliseconds"},
      {{"--url-opening=browser"}, "expected system or log"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine(c.args, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
