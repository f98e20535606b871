/*
 * Runs the start-up once CustomStart is destroyed. OnDestroy creates the one Sequence, which
 * prepares input and frame rate, tries to sign in to the store and, whatever the outcome, boots
 * the save booter after a delay. SaveController::OnSaveLoaded then triggers BootAll, which boots
 * the remaining booters. The sign-in event and the timed wait race towards InitAuthStatus, where
 * isReady_ lets only the first through; g_startup keeps a second teardown or a second load from
 * repeating the work.
 */
#include "game/boot/CustomStart.h"

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "engine/input/PointerInput.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/boot/LoaderBlocker.h"
#include "game/save/SaveController.h"
#include "platform/PlatformKits.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/StoreServices.h"

namespace game {
namespace {

// The start-up after the teardown of CustomStart. One per process, kept alive by the routines and
// listeners that still need it.
class Sequence : public std::enable_shared_from_this<Sequence> {
 public:
  Sequence(std::vector<engine::Handle<BaseBoot>> booters, engine::Handle<BaseBoot> saves)
      : booters_(std::move(booters)), saves_(std::move(saves)) {}

  // The object must already be owned by a shared_ptr, since shared_from_this throws otherwise.
  void Begin();
  bool IsReady() const { return isReady_; }

 private:
  // Both listeners are bound to the same owner, so their ids tell them apart.
  static constexpr unsigned kAuthListenerId = 1;
  static constexpr unsigned kBootAllListenerId = 2;

  void CheckAuth();
  static engine::Task<> TryAuth(std::shared_ptr<Sequence> self);
  void OnAuthStatusChange(const platform::AuthResult& result, const std::optional<platform::AuthError>& error);
  static engine::Task<> InitAuthStatus(std::shared_ptr<Sequence> self);
  void BootAll();
  platform::AuthStatusEvent::ListenerType AuthListener();

  std::vector<engine::Handle<BaseBoot>> booters_;
  engine::Handle<BaseBoot> saves_;
  // The store whose status event is being listened to; null before subscribing and once the
  // sign-in step is over.
  platform::StoreServices* subscribedStore_ = nullptr;
  bool isReady_ = false;
};

// Kept outside CustomStart because it must outlive that component.
struct StartupState {
  std::shared_ptr<Sequence> sequence;
  bool bootAllRan = false;
};

StartupState g_startup;
const auto kReset = engine::StaticReset::Register([] { g_startup = StartupState{}; });

// Game time was stopped by the focus hook when CustomStart went away: the first focus gain after
// that restarts it, or every wait of the start-up would stand still for good.
class FocusRestorer : public engine::Component {
 public:
  void OnApplicationFocus(bool hasFocus) override {
    // Losing focus again changes nothing; the object waits for the gain, then removes itself.
    if (!hasFocus) return;
    GetEngine().GetTime().SetTimeScale(1.0);
    GetEngine().Destroy(&Owner());
  }
};

// Adding and removing both build the listener here, so owner and id agree. The weak pointer keeps
// the store's event from holding the sequence alive.
platform::AuthStatusEvent::ListenerType Sequence::AuthListener() {
  std::weak_ptr<Sequence> weak = weak_from_this();
  return engine::BindCallable<void(const platform::AuthResult&, const std::optional<platform::AuthError>&)>(
      this, kAuthListenerId,
      [weak](const platform::AuthResult& result, const std::optional<platform::AuthError>& error) {
        if (auto self = weak.lock()) self->OnAuthStatusChange(result, error);
      });
}

void Sequence::Begin() {
  engine::Engine& engine = engine::Engine::Current();
  if (platform::Haptics* haptics = platform::PlatformKits::GetHaptics()) haptics->Initialize();
  if (auto* input = engine.FindSubsystem<engine::PointerInput>()) input->SetMultiTouchEnabled(false);
  std::shared_ptr<Sequence> self = shared_from_this();
  // Listening starts before CheckAuth, whose chain ends in the save boot. The captured self keeps
  // the sequence alive for as long as this listener exists.
  SaveController::OnSaveLoaded.Add(engine::BindCallable<void()>(this, kBootAllListenerId, [self] { self->BootAll(); }));
  engine.SetTargetFrameRate(CustomStart::kTargetFrameRate);
  CheckAuth();
}

void Sequence::CheckAuth() {
  platform::StoreServices* store = platform::PlatformKits::Store();
  if (store != nullptr) {
    // Subscribed before any sign-in request, so an early answer is heard.
    store->AuthStatusChanged().Add(AuthListener());
    subscribedStore_ = store;
  }
  if (store != nullptr && store->IsSignedIn()) {
    engine::Log::Error("Alredy authenticated");
    InitAuthStatus(shared_from_this()).Forget();
    return;
  }
  TryAuth(shared_from_this()).Forget();
}

// The routine owns its shared_ptr argument, so the sequence survives the wait. Without a usable
// store it goes on at once and the blocker is not raised.
engine::Task<> Sequence::TryAuth(std::shared_ptr<Sequence> self) {
  platform::StoreServices* store = platform::PlatformKits::Store();
  if (store == nullptr || !store->IsAvailable()) {
    engine::Log::Error("GameServices is't avaible");
    InitAuthStatus(self).Forget();
    co_return;
  }
  if (LoaderBlocker::OnSetBlockerState.HasListeners()) LoaderBlocker::OnSetBlockerState.Raise(true);
  store->RequestSignIn();
  // This wait bounds the sign-in: if no status event comes, the start-up goes on when it ends. If
  // one came earlier, the call below returns at isReady_.
  co_await engine::Delay(CustomStart::kSignInWaitMs);
  InitAuthStatus(self).Forget();
}

void Sequence::OnAuthStatusChange(const platform::AuthResult& result,
                                  const std::optional<platform::AuthError>& error) {
  engine::Log::Error("Call auth status change event");
  if (!error) {
    engine::Log::Info("Received auth status change event");
    engine::Log::Info(engine::StrCat("Auth status: ", platform::AuthStatusName(result.status)));
    engine::Log::Info(engine::StrCat("Local player: ", result.localPlayer ? result.localPlayer->ToString() : ""));
  }
  // An error goes on just as a success does, so a failed sign-in does not hold up the game.
  InitAuthStatus(shared_from_this()).Forget();
}

engine::Task<> Sequence::InitAuthStatus(std::shared_ptr<Sequence> self) {
  if (self->isReady_) co_return;
  // Set before the first co_await, so a second caller arriving during the delay cannot boot the
  // saves twice.
  self->isReady_ = true;
  // Only the first of the status event and the end of the wait goes on; later events are not heard.
  if (self->subscribedStore_ != nullptr && platform::PlatformKits::Store() == self->subscribedStore_)
    self->subscribedStore_->AuthStatusChanged().Remove(self->AuthListener());
  self->subscribedStore_ = nullptr;
  co_await engine::Delay(CustomStart::kSaveBootDelayMs);
  // Looked up only after the delay, as the booter may be destroyed meanwhile. Without it the
  // sequence ends here, and BootAll still depends on OnSaveLoaded being raised.
  BaseBoot* saves = self->saves_.Get();
  if (saves == nullptr) {
    engine::Log::Error("CustomStart: the save booter is missing or destroyed; the saved record cannot load");
    co_return;
  }
  saves->Boot().Forget();
}

void Sequence::BootAll() {
  if (g_startup.bootAllRan) {
    engine::Log::Warning("CustomStart: the booters have already been booted; ignored");
    return;
  }
  // Set before the loop, so a further OnSaveLoaded, even one raised by a booter's Boot, only logs
  // the warning.
  g_startup.bootAllRan = true;
  engine::Log::Error("CallBoot");
  // Copies of the handles: a booter's Boot may touch the scene, never this list.
  const std::vector<engine::Handle<BaseBoot>> booters = booters_;
  for (const auto& handle : booters) {
    BaseBoot* booter = handle.Get();
    // Destroyed booters and those already marked IsBooted are passed over. The rest start in list
    // order, none waiting for the one before to finish.
    if (booter == nullptr || booter->IsBooted) continue;
    booter->Boot().Forget();
  }
}

}  // namespace

void CustomStart::OnDestroy() {
  if (g_startup.sequence) {
    engine::Log::Warning("CustomStart: the start-up has already begun in this run; this teardown does nothing");
    return;
  }
  // Stored before Begin runs, so HasBegun is already true for anything Begin calls.
  g_startup.sequence = std::make_shared<Sequence>(_booters, _saves);
  // This component no longer gets focus events, so a kept object must restart the time it stopped.
  if (timeStoppedByFocus_) {
    engine::GameObject* restorer = GetEngine().CreateObject("CustomStart focus restorer");
    GetEngine().KeepAcrossLoads(restorer);
    restorer->AddComponent<FocusRestorer>();
  }
  std::shared_ptr<Sequence> sequence = g_startup.sequence;
  sequence->Begin();
}

void CustomStart::OnApplicationFocus(bool hasFocus) {
  GetEngine().GetTime().SetTimeScale(hasFocus ? 1.0 : 0.0);
  timeStoppedByFocus_ = !hasFocus;
}

// True once the sign-in step is settled, which comes before the saves load and the booters run.
bool CustomStart::IsReady() { return g_startup.sequence && g_startup.sequence->IsReady(); }

bool CustomStart::HasBegun() { return static_cast<bool>(g_startup.sequence); }

void CustomStart::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CustomStart>("CustomStart").Field("_booters", &CustomStart::_booters).Field("_saves", &CustomStart::_saves);
}

}  // namespace game
