// The audio device's callback must never allocate or free: a call into the allocator can wait on
// a lock that the main thread holds, and the sound then drops out. This binary replaces the global
// allocator with one that counts, on the calling thread, while a test asks it to; it is built apart
// from the other tests so that their allocations keep the sanitizers' own checks.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

thread_local bool t_counting = false;
thread_local long t_allocations = 0;
thread_local long t_frees = 0;
// When set on a thread, its next allocator call runs this first (once).
thread_local void (*t_onAllocatorCall)() = nullptr;

void AllocatorCalled() {
  if (void (*hook)() = t_onAllocatorCall) {
    t_onAllocatorCall = nullptr;
    hook();
  }
}

void* Allocate(std::size_t size) {
  AllocatorCalled();
  if (t_counting) ++t_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  AllocatorCalled();
  if (t_counting) ++t_allocations;
  const auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

void Free(void* p) {
  if (p != nullptr) AllocatorCalled();
  if (p != nullptr && t_counting) ++t_frees;
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }

namespace {

using namespace engine::audio;

std::shared_ptr<const AudioClip> Tone(double hz, double seconds) {
  std::vector<float> stereo(static_cast<std::size_t>(seconds * kMixRate) * 2);
  for (std::size_t f = 0; f < stereo.size() / 2; ++f)
    stereo[f * 2] = stereo[f * 2 + 1] =
        0.2f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(f) / kMixRate));
  return AudioClip::FromSamples("tone", stereo, kMixRate, 2);
}

struct Counts {
  long allocations;
  long frees;
};

Counts CountedMix(AudioMixer& mixer, std::vector<float>& out) {
  t_allocations = t_frees = 0;
  t_counting = true;
  mixer.Mix(out.data(), out.size() / 2);
  t_counting = false;
  return {t_allocations, t_frees};
}

TEST(MixerCallback, NeitherAllocatesNorFreesWhileTakingTheMainThreadsChanges) {
  AudioMixer mixer;
  std::vector<AudioMixer::VoiceId> voices;
  for (int i = 0; i < 16; ++i) {
    const auto v = mixer.CreateVoice();
    mixer.SetClip(v, Tone(220.0 * (1 + i % 4), 0.5));
    mixer.SetPitch(v, i % 2 == 0 ? 1.0f : 0.8f + 0.03f * static_cast<float>(i));
    mixer.SetLoop(v, i % 3 == 0);
    mixer.Play(v);
    voices.push_back(v);
  }
  std::vector<float> out(1024 * 2);
  Counts c = CountedMix(mixer, out);
  EXPECT_EQ(c.allocations, 0);
  EXPECT_EQ(c.frees, 0);

  // New settings and a new clip for a voice that is playing: the old clip is the mixer's last
  // reference to it, and it goes on the main thread, not in the callback.
  std::weak_ptr<const AudioClip> old;
  {
    auto replaced = Tone(330.0, 0.5);
    old = replaced;
    mixer.SetClip(voices[1], std::move(replaced));
    mixer.Play(voices[1]);
  }
  mixer.SetClip(voices[1], Tone(440.0, 0.5));
  mixer.Play(voices[1]);
  mixer.SetVolume(voices[2], 0.3f);
  mixer.Stop(voices[3]);
  mixer.DestroyVoice(voices[4]);
  EXPECT_FALSE(old.expired());
  c = CountedMix(mixer, out);
  EXPECT_EQ(c.allocations, 0);
  EXPECT_EQ(c.frees, 0);
  EXPECT_FALSE(old.expired());
  mixer.CollectRetiredClips();
  EXPECT_TRUE(old.expired());
  EXPECT_TRUE(mixer.IsPlaying(voices[1]));
  EXPECT_FALSE(mixer.IsPlaying(voices[3]));
}

// The main thread is inside the allocator, freeing a clip during a control call: the audio
// thread's callback still runs to its end meanwhile, it does not wait for the main thread.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool go = false;
  bool mixed = false;
  bool mixedWhileWaiting = false;
};
Gate* g_gate = nullptr;

void LetTheCallbackRunAndWaitForIt() {
  std::unique_lock lock(g_gate->m);
  g_gate->go = true;
  g_gate->cv.notify_all();
  // Only a callback stuck behind the main thread makes this wait run out.
  g_gate->mixedWhileWaiting = g_gate->cv.wait_for(lock, std::chrono::seconds(5), [] { return g_gate->mixed; });
}

TEST(MixerCallback, RunsWhileTheMainThreadIsInTheAllocator) {
  AudioMixer mixer;
  const auto v = mixer.CreateVoice();
  std::vector<float> out(1024 * 2);
  mixer.SetClip(v, Tone(220.0, 0.5));
  mixer.Play(v);
  mixer.Mix(out.data(), 1024);
  mixer.SetClip(v, Tone(330.0, 0.5));  // the first clip is retired...
  mixer.Play(v);
  mixer.Mix(out.data(), 1024);  // ...and no longer held by the mix, so a change may free it

  Gate gate;
  g_gate = &gate;
  Counts callback{0, 0};
  std::thread audio([&] {
    std::vector<float> buffer(1024 * 2);
    {
      std::unique_lock lock(gate.m);
      gate.cv.wait(lock, [&] { return gate.go; });
    }
    callback = CountedMix(mixer, buffer);
    std::lock_guard lock(gate.m);
    gate.mixed = true;
    gate.cv.notify_all();
  });
  auto next = Tone(440.0, 0.5);
  t_onAllocatorCall = &LetTheCallbackRunAndWaitForIt;
  mixer.SetClip(v, std::move(next));
  t_onAllocatorCall = nullptr;
  {
    // A control call that never reached the allocator has nothing for the callback to wait on.
    std::unique_lock lock(gate.m);
    gate.go = true;
    gate.cv.notify_all();
    gate.cv.wait(lock, [&] { return gate.mixed; });
  }
  audio.join();
  g_gate = nullptr;
  EXPECT_TRUE(gate.mixedWhileWaiting);
  EXPECT_EQ(callback.allocations, 0);
  EXPECT_EQ(callback.frees, 0);
}

}  // namespace
