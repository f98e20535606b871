/*
 * Checks which addresses an opener passes on and what it logs when it refuses one. The tests call
 * the public Open and watch the protected Launch, which CountingOpener overrides to record the
 * address and return a preset answer. Return value, recorded launches and captured log are checked
 * together, because false alone does not tell a refusal from a launch that failed.
 */
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/url/LoggedUrlOpener.h"

namespace {

// Counts what reaches the system.
class CountingOpener : public platform::UrlOpener {
 public:
  std::vector<std::string> launched;
  bool answer = true;

 protected:
  bool Launch(const std::string& url) override {
    launched.push_back(url);
    return answer;
  }
};

TEST(UrlOpenerTest, OnlyPlainWebAddressesReachTheSystem) {
  struct Case {
    std::string url;
    const char* why;  // nullptr: accepted
  };
  // The NUL case passes its length: the 20 characters up to the last slash plus the NUL make 21.
  // Without it the string would end before the NUL and be a plain, accepted address. The last case
  // is 8 + 2100 = 2108 characters, over the limit of 2048.
  const Case cases[] = {
      {"https://example.com/inkguard/rate", nullptr},
      {"http://example.com", nullptr},
      {"HTTPS://Example.com/a?b=c&d=%20e#top", nullptr},
      {"", "the address is empty"},
      {"-https://example.com", "starts with '-'"},
      {"--help", "starts with '-'"},
      {"https://example.com/a b", "holds whitespace"},
      {"https://example.com/\tx", "holds whitespace"},
      {"https://example.com/\nrm -rf", "holds whitespace"},
      {std::string("https://example.com/\0x", 21), "holds a control character"},
      {"https://example.com/\x1b[2J", "holds a control character"},
      {"https://example.com/\x7f", "holds a control character"},
      {"https://example.com/\xc2\xa0", "outside ASCII"},
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
      {"ftp://example.com", "only http and https"},
      {"example.com", "only http and https"},
      {"https:example.com", "only http and https"},
      {"https://", "has no host"},
      {"https:///etc/passwd", "has no host"},
      {"https://" + std::string(2100, 'a'), "longer than 2048"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 40));
    // Log and opener are new for each case, so lines or launches of one case cannot satisfy the
    // checks of another.
    engine::LogCapture log;
    CountingOpener opener;
    const bool opened = opener.Open(c.url);
    if (c.why == nullptr) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(opener.launched, std::vector<std::string>{c.url});
      EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << log.Dump();
    } else {
      EXPECT_FALSE(opened);
      EXPECT_TRUE(opener.launched.empty());
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why)) << log.Dump();
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused")) << log.Dump();
    }
  }
}

TEST(UrlOpenerTest, RefusalLogLineShowsControlCharactersEscaped) {
  engine::LogCapture log;
  CountingOpener opener;
  EXPECT_FALSE(opener.Open("https://x/\x1b[31m"));
  // The doubled backslash expects the four visible characters \x1b where the address held one
  // escape byte.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "https://x/\\x1b[31m")) << log.Dump();
}

TEST(UrlOpenerTest, ASystemFailureIsReportedAsSuch) {
  CountingOpener opener;
  opener.answer = false;
  EXPECT_FALSE(opener.Open("https://example.com"));
  // One recorded launch shows that the address passed the checks and that the false came from
  // Launch.
  EXPECT_EQ(opener.launched.size(), 1u);
}

TEST(UrlOpenerTest, TheLoggingOpenerRecordsAndLogsAcceptedAddressesOnly) {
  engine::LogCapture log;
  platform::LoggedUrlOpener opener;
  EXPECT_TRUE(opener.Open("https://example.com/one"));
  EXPECT_FALSE(opener.Open("file:///tmp/two"));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/one"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Open URL https://example.com/one (logged only)"));
}

}  // namespace
