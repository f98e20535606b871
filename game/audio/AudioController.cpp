/*
 * Plays music and effects at the volumes in the save record. Boot waits out the start delay, binds
 * the save controller, applies the volumes, listens for effect requests and starts the music.
 * PlayMusic calls itself again after each track's length, while PlaySoud takes the first idle
 * pooled source or adds one. UpdateVolumes sets the music source and the whole pool.
 */
#include "game/audio/AudioController.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "game/save/SaveController.h"

namespace game {

engine::Task<> AudioController::Boot() {
  engine::Handle<AudioController> self(this);
  engine::Task<> baseBoot = BaseBoot::Boot();
  co_await baseBoot;
  AudioController* audio = self.Get();
  if (audio == nullptr) co_return;
  // This must come before UpdateVolumes, which returns at once without a save controller.
  if (!audio->_controller) audio->_controller = SaveController::instance;
  audio->UpdateVolumes();
  OnPlaySound.Add(engine::Bind(audio, &AudioController::PlaySoud));
  audio->PlayMusic();
}

void AudioController::UpdateVolumes() {
  SaveController* save = _controller.Get();
  if (save == nullptr) return;
  if (engine::audio::AudioSource* music = _sourceMusic.Get()) music->SetVolume(save->SaveData.MusicVolume);
  for (const auto& source : _sourcesSounds)
    if (engine::audio::AudioSource* s = source.Get()) s->SetVolume(save->SaveData.SoundVolume);
}

engine::Task<> AudioController::PlayMusic() {
  if (_music.empty()) {
    engine::Log::Warning("AudioController: no music tracks, no music");
    co_return;
  }
  engine::audio::AudioSource* source = _sourceMusic.Get();
  if (source == nullptr) {
    engine::Log::Error("AudioController: _sourceMusic is not set, no music");
    co_return;
  }
  // Nothing excludes the track just played, so it can come twice in a row.
  const int index = GetEngine().Rng().Range(0, static_cast<int>(_music.size()));
  const auto& track = _music[static_cast<std::size_t>(index)];
  if (track == nullptr) {
    // A hole in the authored list ends the music rather than spinning on an empty track every frame.
    engine::Log::Error("AudioController: _music[" + std::to_string(index) + "] has no clip, music stops");
    co_return;
  }
  source->SetClip(track);
  source->Play();
  // A clip of 0.0625 s gives 62.5 and waits 62 ms; one of 0.1875 s gives 187.5 and waits 188 ms.
  const double lengthSeconds = source->Clip() != nullptr ? source->Clip()->LengthSeconds() : 0.0;
  // Nearest whole millisecond, halves to the even neighbour.
  const auto waitMs = static_cast<std::int64_t>(std::nearbyint(lengthSeconds * 1000.0));
  engine::Handle<AudioController> self(this);
  co_await engine::Delay(waitMs);
  if (AudioController* audio = self.Get()) audio->PlayMusic();
}

void AudioController::PlaySoud(SoundType type) {
  engine::audio::AudioSource* idle = nullptr;
  for (const auto& source : _sourcesSounds) {
    if (engine::audio::AudioSource* s = source.Get(); s != nullptr && !s->IsPlaying()) {
      idle = s;
      break;
    }
  }
  const SoundsData* row = nullptr;
  for (const SoundsData& r : _sounds) {
    if (r.Type == type) {
      row = &r;
      break;
    }
  }
  // Checked before a source is made, so a type without a clip does not grow the pool.
  if (row == nullptr || row->Clip == nullptr) {
    engine::Log::Error("No sound " + SoundTypeName(type));
    return;
  }
  if (idle != nullptr) {
    idle->SetClip(row->Clip);
    idle->Play();
    return;
  }
  engine::GameObject* object = GetEngine().CreateObject("Sound");
  auto* source = object->AddComponent<engine::audio::AudioSource>();
  source->SetLoop(false);
  // A new source missed the last UpdateVolumes, so it takes the sound volume here.
  if (SaveController* save = _controller.Get()) source->SetVolume(save->SaveData.SoundVolume);
  _sourcesSounds.emplace_back(source);
  source->SetClip(row->Clip);
  const float pitch = source->Pitch();
  // Drawn once per added source: a pitch of 1 becomes one between 0.8 and 1.2, and later plays
  // through the idle branch keep it.
  source->SetPitch(GetEngine().Rng().Range(pitch - kPitchSpread, pitch + kPitchSpread));
  source->Play();
}

}  // namespace game
