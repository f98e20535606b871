/*
 * Keeps a source's clip and settings and passes them to one mixer voice, which is made at the
 * first Play with a clip. Until then the setters only store values; Voice hands the stored set
 * over when it makes the voice, and from then on each setter updates both sides. A voice_ of 0
 * means there is none, and the voice stays with the source between plays until OnDestroy gives it
 * back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine::audio {

AudioMixer::VoiceId AudioSource::Voice() {
  AudioMixer& mixer = AudioSystem::Of(GetEngine()).Mixer();
  if (voice_ == 0) {
    voice_ = mixer.CreateVoice();
    if (voice_ == 0) return 0;  // every voice taken (logged): this play stays silent
    mixer.SetClip(voice_, clip_);
    mixer.SetVolume(voice_, volume_);
    mixer.SetPitch(voice_, pitch_);
    mixer.SetLoop(voice_, loop_);
  }
  return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  if (voice_ != 0) AudioSystem::Of(GetEngine()).Mixer().SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
  // Whatever a caller passes, the mixer only ever sees a volume in [0, 1].
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // std::clamp lets NaN through because both its comparisons are false; NaN is the only value
  // unequal to itself.
  if (volume != volume) volume_ = 0.0f;  // NaN
  if (voice_ != 0) AudioSystem::Of(GetEngine()).Mixer().SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_ != 0) AudioSystem::Of(GetEngine()).Mixer().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0) AudioSystem::Of(GetEngine()).Mixer().SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  if (clip_ == nullptr) {
    Log::Warning("AudioSource on " + Owner().Path() + ": Play without a clip");
    return;
  }
  AudioSystem& audio = AudioSystem::Of(GetEngine());
  const AudioMixer::VoiceId id = Voice();
  if (id == 0) return;
  audio.Mixer().Play(id);
  audio.RecordPlay(PlayRecord{clip_->Name(), volume_, pitch_, loop_, GetEngine().GetTime().FrameCount(), id});
}

void AudioSource::Stop() {
  if (voice_ != 0) AudioSystem::Of(GetEngine()).Mixer().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  if (voice_ == 0) return false;
  return AudioSystem::Of(GetEngine()).Mixer().IsPlaying(voice_);
}

void AudioSource::OnDestroy() {
  if (voice_ != 0) {
    // Uses FindSubsystem because AudioSystem::Of would build a new audio system when the engine
    // has none.
    if (auto* audio = GetEngine().FindSubsystem<AudioSystem>()) audio->Mixer().DestroyVoice(voice_);
    voice_ = 0;
  }
}

}  // namespace engine::audio
