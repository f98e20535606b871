/*
 * Mixes voices into one stereo stream while another thread controls them, without locks. Control
 * calls edit control_ and publish a copy to shared_ under a per-slot sequence number; Mix or
 * Advance takes that copy into voices_, moves the playback positions and reports them back.
 * Control calls must not overlap each other, and neither may Mix and Advance, as control_ and
 * voices_ are plain data. A replaced clip is kept in retired_ until the render side has taken the
 * write that replaced it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine::audio {

static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<double>::is_always_lock_free &&
                  std::atomic<float>::is_always_lock_free && std::atomic<const AudioClip*>::is_always_lock_free,
              "the hand-over to the audio thread must not hide a lock");

namespace {

constexpr std::uint32_t kSlotBits = 8;
static_assert((std::size_t{1} << kSlotBits) == AudioMixer::kMaxVoices);

// The largest count that fits in the 24 bits above the slot: 16777215.
constexpr std::uint32_t kMaxGeneration = (1u << (32 - kSlotBits)) - 1;

// Ids carry the slot and how many times it has been handed out (1 and up, so 0 is never an id),
// so a stale id never reaches a new voice in the same slot.
std::uint32_t MakeId(std::size_t slot, std::uint32_t generation) {
  // Slot 5 handed out for the third time gives 3 * 256 + 5 = 773.
  return generation << kSlotBits | static_cast<std::uint32_t>(slot);
}

}  // namespace

// Multiplied in once per frame, this factor lets the limiter's envelope fall to 1/e of its value
// after kLimiterReleaseSeconds.
AudioMixer::AudioMixer()
    : releasePerFrame_(static_cast<float>(std::exp(-1.0 / (kLimiterReleaseSeconds * kMixRate)))) {
  retired_.reserve(64);
}

// --- Control side ---

AudioMixer::Control* AudioMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  // The low 8 bits pick the slot (773 gives 5); comparing the whole id then rejects one from an
  // earlier generation.
  Control& c = control_[id & (kMaxVoices - 1)];
  return c.used && c.id == id ? &c : nullptr;
}

const AudioMixer::Control* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

// Copies a slot's control state to the render side. The sequence is odd during the write and even
// after it, say 4, 5, 6, and the returned even number identifies this write for Retire.
std::uint64_t AudioMixer::Publish(std::size_t slot, Transport transport) {
  Control& c = control_[slot];
  Shared& s = shared_[slot];
  const std::uint64_t begin = s.sequence.load(std::memory_order_relaxed) + 1;
  const std::uint64_t end = begin + 1;
  s.sequence.store(begin, std::memory_order_relaxed);
  // Keeps the stores below from being seen without the odd number, which is how a reader notices a
  // write under way.
  std::atomic_thread_fence(std::memory_order_release);
  // With None the last command keeps its old serial, so a change of volume neither restarts the
  // sound nor hides a Play that is still waiting to be taken.
  if (transport != Transport::None) {
    c.transport = transport;
    c.transportSerial = end;
  }
  s.clip.store(c.clip.get(), std::memory_order_relaxed);
  s.volume.store(c.volume, std::memory_order_relaxed);
  s.pitch.store(c.pitch, std::memory_order_relaxed);
  s.loop.store(c.loop, std::memory_order_relaxed);
  s.transportSerial.store(c.transportSerial, std::memory_order_relaxed);
  s.transport.store(c.transport, std::memory_order_relaxed);
  s.sequence.store(end, std::memory_order_release);
  return end;
}

// Call it after Publish, with the sequence that returned: until the render side takes that write
// it may still read the old clip through a raw pointer.
void AudioMixer::Retire(std::size_t slot, std::shared_ptr<const AudioClip> clip, std::uint64_t sequence) {
  if (clip != nullptr) retired_.push_back({std::move(clip), slot, sequence});
  CollectRetiredClips();
}

void AudioMixer::CollectRetiredClips() {
  // Only TakeSettings raises takenSequence, so replaced clips are held for as long as neither Mix
  // nor Advance runs. Dropping the reference here keeps that work off the audio thread.
  std::erase_if(retired_, [this](const Retired& r) {
    return shared_[r.slot].takenSequence.load(std::memory_order_acquire) >= r.sequence;
  });
}

AudioMixer::VoiceId AudioMixer::CreateVoice() {
  for (std::size_t slot = 0; slot < kMaxVoices; ++slot) {
    Control& c = control_[slot];
    if (c.used) continue;
    // Read before the slot is cleared below, and wrapped to 1 rather than 0, so that an id can
    // never be 0.
    const std::uint32_t generation = c.generation >= kMaxGeneration ? 1 : c.generation + 1;
    c = Control{};
    c.used = true;
    c.generation = generation;
    c.id = MakeId(slot, generation);
    // The sequence lives in shared_ and carries on across reuse, so this Reset outranks the
    // commands of the slot's previous voice.
    Publish(slot, Transport::Reset);
    // A high-water mark: destroying a voice does not lower it. It is raised after Publish, so the
    // render side finds a new slot already filled in.
    if (slot + 1 > slotsInUse_.load(std::memory_order_relaxed)) slotsInUse_.store(slot + 1, std::memory_order_release);
    return c.id;
  }
  if (!reportedFull_) Log::Error(StrCat("Audio: all ", kMaxVoices, " voices are in use; a sound stays silent"));
  reportedFull_ = true;
  return 0;
}

void AudioMixer::DestroyVoice(VoiceId id) {
  Control* c = Find(id);
  if (c == nullptr) return;
  const auto slot = static_cast<std::size_t>(c - control_.data());
  std::shared_ptr<const AudioClip> old = std::move(c->clip);
  c->clip = nullptr;
  // Publishes the null clip, which silences the voice at the next callback, before the slot is
  // marked free.
  const std::uint64_t sequence = Publish(slot, Transport::Reset);
  c->used = false;
  Retire(slot, std::move(old), sequence);
}

void AudioMixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  Control* c = Find(id);
  if (c == nullptr) return;
  const auto slot = static_cast<std::size_t>(c - control_.data());
  std::shared_ptr<const AudioClip> old = std::exchange(c->clip, std::move(clip));
  // Reset stops and rewinds the voice, so a new clip stays silent until Play is called.
  const std::uint64_t sequence = Publish(slot, Transport::Reset);
  Retire(slot, std::move(old), sequence);
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  Control* c = Find(id);
  if (c == nullptr) return;
  c->volume = std::clamp(volume, 0.0f, 1.0f);
  // The clamp lets a NaN through, so it is replaced afterwards.
  if (volume != volume) c->volume = 0.0f;  // NaN
  Publish(static_cast<std::size_t>(c - control_.data()), Transport::None);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
  Control* c = Find(id);
  if (c == nullptr) return;
  c->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (pitch != pitch) c->pitch = 1.0f;  // NaN
  Publish(static_cast<std::size_t>(c - control_.data()), Transport::None);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  Control* c = Find(id);
  if (c == nullptr) return;
  c->loop = loop;
  Publish(static_cast<std::size_t>(c - control_.data()), Transport::None);
}

void AudioMixer::Play(VoiceId id) {
  Control* c = Find(id);
  if (c == nullptr || c->clip == nullptr || c->clip->Frames() == 0) return;
  // A voice that is already playing starts again from the beginning.
  Publish(static_cast<std::size_t>(c - control_.data()), Transport::Play);
}

void AudioMixer::Stop(VoiceId id) {
  Control* c = Find(id);
  if (c == nullptr) return;
  Publish(static_cast<std::size_t>(c - control_.data()), Transport::Stop);
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  const Control* c = Find(id);
  if (c == nullptr) return false;
  const std::uint64_t status = shared_[static_cast<std::size_t>(c - control_.data())].status.load(std::memory_order_acquire);
  // The status holds the last command serial taken, shifted left by one, with the playing flag in
  // bit 0. If Play has serial 6 and the status is 9 (serial 4, playing), the command is still
  // pending and the answer comes from it; once the status is 13, bit 0 decides. So IsPlaying is
  // true right after Play.
  if ((status >> 1) < c->transportSerial) return c->transport == Transport::Play;
  return (status & 1) != 0;
}

double AudioMixer::PositionSeconds(VoiceId id) const {
  const Control* c = Find(id);
  if (c == nullptr) return 0.0;
  const Shared& s = shared_[static_cast<std::size_t>(c - control_.data())];
  const std::uint64_t status = s.status.load(std::memory_order_acquire);
  // A restart that the render side has not taken yet starts at the beginning.
  if ((status >> 1) < c->transportSerial && c->transport != Transport::Stop) return 0.0;
  // Positions count clip frames at the mix rate: 22050 is 0.5 s.
  return s.position.load(std::memory_order_relaxed) / kMixRate;
}

std::size_t AudioMixer::PlayingCount() const {
  std::size_t n = 0;
  for (const Control& c : control_)
    if (c.used && IsPlaying(c.id)) ++n;
  return n;
}

// --- Render side ---

void AudioMixer::TakeSettings(std::size_t slot) {
  // Reads into locals and touches the voice only once the sequence proves unchanged. The render
  // side never waits: after a torn read the voice goes on with its old settings, and its old clip
  // stays alive because takenSequence has not moved.
  Shared& s = shared_[slot];
  Voice& v = voices_[slot];
  const std::uint64_t before = s.sequence.load(std::memory_order_acquire);
  if (before == v.seenSequence || (before & 1) != 0) return;  // nothing new, or a write under way
  const AudioClip* clip = s.clip.load(std::memory_order_relaxed);
  const float volume = s.volume.load(std::memory_order_relaxed);
  const float pitch = s.pitch.load(std::memory_order_relaxed);
  const bool loop = s.loop.load(std::memory_order_relaxed);
  const std::uint64_t transportSerial = s.transportSerial.load(std::memory_order_relaxed);
  const Transport transport = s.transport.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  if (s.sequence.load(std::memory_order_relaxed) != before) return;  // torn: try at the next callback
  v.clip = clip;
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  // Only the newest command counts: a Play followed by a Stop before the next callback is never
  // heard.
  if (transportSerial > v.transportSerial) {
    v.transportSerial = transportSerial;
    switch (transport) {
      case Transport::Play:
        v.playing = clip != nullptr && clip->Frames() > 0;
        v.position = 0.0;
        break;
      // Stop leaves the position where it was, so PositionSeconds still tells where the sound
      // ended; Reset rewinds.
      case Transport::Stop:
        v.playing = false;
        break;
      case Transport::Reset:
      case Transport::None:
        v.playing = false;
        v.position = 0.0;
        break;
    }
  }
  // Mix and Step use the clip of a playing voice without checking it.
  if (v.clip == nullptr) v.playing = false;
  v.seenSequence = before;
  // From here on the clips this write replaced are not touched again.
  s.takenSequence.store(before, std::memory_order_release);
}

void AudioMixer::Report(std::size_t slot) {
  Shared& s = shared_[slot];
  const Voice& v = voices_[slot];
  s.position.store(v.position, std::memory_order_relaxed);
  // Stored last, with release, so a control thread that sees this status also sees a position at
  // least as recent.
  s.status.store(v.transportSerial << 1 | (v.playing ? 1u : 0u), std::memory_order_release);
}

// Needs a clip with at least one frame, which playing guarantees. A loop keeps the overshoot: at
// length 100, position 99.5 plus 1.5 becomes 1.0. fmod also covers an Advance longer than several
// loops.
void AudioMixer::Step(Voice& v, double frames) {
  const auto length = static_cast<double>(v.clip->Frames());
  v.position += frames;
  if (v.position >= length) {
    if (v.loop) {
      v.position = std::fmod(v.position, length);
    } else {
      v.playing = false;
      v.position = 0.0;
    }
  }
}

// Moves the voices on as Mix would, but produces no samples: 882 output frames at pitch 2 move a
// voice by 1764 clip frames.
void AudioMixer::Advance(std::size_t frames) {
  const std::size_t slots = slotsInUse_.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < slots; ++i) {
    TakeSettings(i);
    Voice& v = voices_[i];
    if (v.playing) Step(v, static_cast<double>(frames) * v.pitch);
    Report(i);
  }
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * kMixChannels, 0.0f);
  const std::size_t slots = slotsInUse_.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < slots; ++i) {
    TakeSettings(i);
    Voice& v = voices_[i];
    if (v.playing) {
      const float* s = v.clip->Samples().data();
      const std::size_t length = v.clip->Frames();
      // When the clip ends partway, the rest of the buffer keeps what the fill and the other
      // voices put there.
      for (std::size_t f = 0; f < frames && v.playing; ++f) {
        // Linear interpolation between neighbouring frames: the resampling that makes pitch a rate.
        // At the normal pitch the position stays on whole frames and the clip plays as it is.
        const auto i0 = static_cast<std::size_t>(v.position);
        std::size_t i1 = i0 + 1;
        // Past the last frame, a loop blends into its first frame so the seam stays smooth, while
        // a single play holds the last one. At position 2.25 the result is frame 2 plus a quarter
        // of the step to frame 3.
        if (i1 >= length) i1 = v.loop ? 0 : i0;
        const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
        for (int ch = 0; ch < kMixChannels; ++ch) {
          const float a = s[i0 * kMixChannels + ch];
          const float b = s[i1 * kMixChannels + ch];
          out[f * kMixChannels + ch] += (a + (b - a) * frac) * v.volume;
        }
        Step(v, v.pitch);
      }
    }
    Report(i);
  }
  Limit(out, frames);
}

void AudioMixer::Limit(float* out, std::size_t frames) {
  // The envelope follows each peak at once and lets go over the release time; the gain maps the
  // envelope through a curve that is the identity up to the knee and then bends toward the ceiling
  // without reaching it. Both channels share the gain, so the stereo picture stays.
  constexpr float kRoom = kLimiterCeiling - kLimiterKnee;
  float envelope = envelope_;
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = out + f * kMixChannels;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // The envelope is never below the current peak, so a gain computed from it holds that peak
    // under the curve too.
    envelope = std::max(peak, envelope * releasePerFrame_);
    if (envelope > kLimiterKnee) {
      // At the knee tanh is 0 and the gain is 1, so the limiter sets in without a jump.
      const float shaped = kLimiterKnee + kRoom * std::tanh((envelope - kLimiterKnee) / kRoom);
      const float gain = shaped / envelope;
      frame[0] *= gain;
      frame[1] *= gain;
    }
  }
  // Carried to the next call so the release runs on smoothly across buffers.
  envelope_ = envelope;
}

}  // namespace engine::audio
