#pragma once
// Desktop stand-in for the store-services sign-in, driven by StoreSettings; tests use it as their
// fake and may also raise auth-status events by hand.

#include "platform/KitTimer.h"
#include "platform/PlatformSettings.h"
#include "platform/store/StoreServices.h"

namespace platform {

class SimulatedStoreServices : public StoreServices {
 public:
  explicit SimulatedStoreServices(StoreSettings settings = {});

  bool IsAvailable() const override { return settings_.available; }
  bool IsSignedIn() const override { return signedIn_; }
  // Answers as the settings say: after signInDelayMs with signInStatus and signInError, or never.
  // An answer of Authenticated without an error signs the player in.
  void RequestSignIn() override;

  // For tests: raise an auth-status event now.
  void EmitAuthStatus(const AuthResult& result, const std::optional<AuthError>& error = std::nullopt);

  StoreSettings& Settings() { return settings_; }
  int SignInRequests() const { return signInRequests_; }
  void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
  static LocalPlayer DesktopPlayer() { return LocalPlayer{"desktop-player", "Player"}; }

 private:
  StoreSettings settings_;
  bool signedIn_;
  int signInRequests_ = 0;
  KitTimer timer_;
};

}  // namespace platform
