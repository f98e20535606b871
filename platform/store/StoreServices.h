#pragma once
// The store-services kit as the game sees it: availability, the signed-in state, a sign-in request
// and the auth-status event, which is raised on the main thread.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace platform {

enum class AuthStatus { NotAvailable, Authenticating, Authenticated };

constexpr std::string_view AuthStatusName(AuthStatus status) {
  switch (status) {
    case AuthStatus::NotAvailable: return "NotAvailable";
    case AuthStatus::Authenticating: return "Authenticating";
    case AuthStatus::Authenticated: return "Authenticated";
  }
  return "Unknown";
}

struct LocalPlayer {
  std::string id;
  std::string displayName;
  // The text form the game logs.
  std::string ToString() const { return displayName + " (" + id + ")"; }
};

struct AuthResult {
  AuthStatus status = AuthStatus::NotAvailable;
  std::optional<LocalPlayer> localPlayer;
};

struct AuthError {
  std::string message;
};

using AuthStatusEvent = engine::Event<const AuthResult&, const std::optional<AuthError>&>;

class StoreServices {
 public:
  virtual ~StoreServices() = default;
  virtual bool IsAvailable() const = 0;
  virtual bool IsSignedIn() const = 0;
  // Answers later through AuthStatusChanged (or never).
  virtual void RequestSignIn() = 0;

  AuthStatusEvent& AuthStatusChanged() { return authStatusChanged_; }

 protected:
  void RaiseAuthStatus(const AuthResult& result, const std::optional<AuthError>& error) {
    if (authStatusChanged_.HasListeners()) authStatusChanged_.Raise(result, error);
  }

 private:
  AuthStatusEvent authStatusChanged_;
};

}  // namespace platform
