/*
 * Turns the sound entries of a template into AudioSource settings: the field reader resolves a
 * content path and loads the clip, and the registration ties each key to a setter.
 */
#include "engine/audio/AudioComponents.h"

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

bool FieldKind<std::shared_ptr<const audio::AudioClip>>::Read(FieldReader& reader, const nlohmann::json& value,
                                                              std::shared_ptr<const audio::AudioClip>& out) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  std::string path;
  if (!reader.ReadPart(value, "", path)) return false;
  // Inside the content folder only (no absolute path, no "..", no link leading out).
  std::string why;
  const std::optional<std::string> file = ResolveContentPath(INKGUARD_CONTENT_DIR, path, why);
  if (!file) return reader.Fail("\"" + path + "\" is not a path inside the content folder (" + why + ")");
  // LoadWav logs its own reason; the template error names the file that asked for it.
  std::shared_ptr<const audio::AudioClip> clip = audio::AudioClip::LoadWav(*file);
  if (clip == nullptr) return reader.Fail("cannot read the sound \"" + path + "\"");
  // Written only after a successful load, so a failed read leaves the caller's previous clip in
  // place.
  out = std::move(clip);
  return true;
}

void RegisterAudioComponents(ComponentRegistry& registry) {
  using audio::AudioSource;
  // Pitch has its own reader because it needs a range check; the other keys pass straight to their
  // setters.
  registry.Register<AudioSource>("AudioSource")
      .Property("clip", &AudioSource::SetClip)
      .Property("volume", &AudioSource::SetVolume)
      .Field("pitch",
             [](AudioSource& c, FieldReader& r) {
               float pitch = 0.0f;
               if (!r.Read(pitch)) return false;
               // Negated so that a NaN, for which each comparison is false, is refused along with
               // zero and negative values.
               if (!(pitch > 0.0f)) return r.Fail("must be positive");
               c.SetPitch(pitch);
               return true;
             })
      .Property("loop", &AudioSource::SetLoop);
}

}  // namespace engine
