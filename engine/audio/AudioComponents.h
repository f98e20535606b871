#pragma once
// Audio in templates: a clip member (std::shared_ptr<const AudioClip>) reads a content path of a
// WAV file ("sounds/Tap.wav", relative to the content folder, no ".." part) or null for none; the
// file is read when the template is built, so a missing sound is an error of the file that names it.
//
//   AudioSource  clip, volume (0..1), pitch, loop

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/templates/FieldReader.h"

namespace engine {

class ComponentRegistry;

template <>
struct FieldKind<std::shared_ptr<const audio::AudioClip>> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, std::shared_ptr<const audio::AudioClip>& out);
};

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
