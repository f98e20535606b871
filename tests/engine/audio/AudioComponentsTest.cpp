// Audio sources and clips as templates describe them.
#include "engine/audio/AudioComponents.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/support/ComponentFileTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class AudioComponentsTest : public testsupport::ComponentFileTest {
 protected:
  // The loader finds component types through this registry, so they must be registered before a
  // test calls LoadSource.
  AudioComponentsTest() { RegisterAudioComponents(registry_); }
  // Takes the fields as the text of a JSON object and wraps them into a whole AudioSource
  // component.
  auto LoadSource(const std::string& fields) { return Load(R"({"type": "AudioSource", "fields": )" + fields + "}"); }
};

TEST_F(AudioComponentsTest, ASourceReadsItsClipFromTheContentFolder) {
  auto loaded = LoadSource(R"({"clip": "sounds/Tap.wav", "volume": 0.25, "pitch": 1.5, "loop": true})");
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  auto* source = loaded.Value()->GetComponent<audio::AudioSource>();
  ASSERT_NE(source->Clip(), nullptr);
  // A length above zero shows that sound data was read, not just that a clip object exists.
  EXPECT_GT(source->Clip()->LengthSeconds(), 0.0);
  EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
  EXPECT_TRUE(source->Loop());

  // An explicit null is a valid way to have no clip, unlike the empty string, which is refused
  // below.
  auto silent = LoadSource(R"({"clip": null})");
  ASSERT_TRUE(silent) << silent.Error().Message();
  EXPECT_EQ(silent.Value()->GetComponent<audio::AudioSource>()->Clip(), nullptr);
}

TEST_F(AudioComponentsTest, RefusesBadValuesNamingTheField) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // A path that climbs out with ".." is refused even where it would lead back to an existing
  // sound. A pitch of zero is refused too, as only positive values are allowed.
  const Case cases[] = {
      {R"({"clip": "sounds/Nothing.wav"})", "AudioSource.clip: cannot read the sound \"sounds/Nothing.wav\""},
      {R"({"clip": "../content/sounds/Tap.wav"})", "is not a path inside the content folder"},
      {R"({"clip": "/etc/passwd"})", "is not a path inside the content folder"},
      {R"({"clip": ""})", "is not a path inside the content folder"},
      {R"({"clip": 3})", "AudioSource.clip: expected a string"},
      {R"({"pitch": 0})", "AudioSource.pitch: must be positive"},
  };
  for (const Case& c : cases) {
    auto loaded = LoadSource(c.fields);
    ASSERT_FALSE(loaded) << c.fields;
    EXPECT_NE(loaded.Error().Message().find(c.message), std::string::npos) << loaded.Error().Message();
  }
}

}  // namespace

namespace {

// A fifo in a sound's place used to block the load for ever, and a device was read without end.
TEST(AudioClipFile, OnlyARegularFileIsRead) {
  engine::LogCapture log;
  testsupport::TempFolder folder;
  const std::string fifo = (folder.Path() / "tap.wav").string();
  // The fifo has no writer, so a plain blocking open for reading would wait here without end.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    // Starts each path with an empty log, so the check and the dump concern this path alone.
    log.Clear();
    EXPECT_EQ(engine::audio::AudioClip::LoadWav(path), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AudioClip: cannot read " + path + ": not a regular file"))
        << log.Dump();
  }
}

}  // namespace
