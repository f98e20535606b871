/*
 * Plays the sign-in from settings: a request fixes its answer at once, and a timer delivers it
 * later as an auth-status event.
 */
#include "platform/store/SimulatedStoreServices.h"

#include "engine/core/Log.h"

namespace platform {

SimulatedStoreServices::SimulatedStoreServices(StoreSettings settings)
    : settings_(std::move(settings)), signedIn_(settings_.signedIn) {}

void SimulatedStoreServices::RequestSignIn() {
  ++signInRequests_;
  if (!settings_.signInAnswers) return;
  // Built now, so changing the settings during the delay does not alter an answer under way.
  AuthResult result;
  result.status = settings_.available ? settings_.signInStatus : AuthStatus::NotAvailable;
  if (result.status == AuthStatus::Authenticated) result.localPlayer = DesktopPlayer();
  std::optional<AuthError> error;
  if (settings_.signInError) error = AuthError{*settings_.signInError};
  timer_.After(settings_.signInDelayMs, [this, result, error] {
    // Set before the event is raised, so a listener asking IsSignedIn already sees true.
    if (result.status == AuthStatus::Authenticated && !error) signedIn_ = true;
    RaiseAuthStatus(result, error);
  });
}

void SimulatedStoreServices::EmitAuthStatus(const AuthResult& result, const std::optional<AuthError>& error) {
  if (result.status == AuthStatus::Authenticated && !error) signedIn_ = true;
  RaiseAuthStatus(result, error);
}

}  // namespace platform
