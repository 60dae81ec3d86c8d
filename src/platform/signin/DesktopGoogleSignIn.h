#pragma once

#include "game/backend/account/platform/IGoogleSignInSdk.h"

#include <string>

namespace Morvane::Platform {

/// The desktop's Google sign-in: no Google account is asked. It signs in a local test identity of this data folder,
/// labelled as one in its id and e-mail, with an id drawn at random once and kept in the device preferences (the
/// local backend takes a platform id as the account's key, so it must not be guessable). No ID token.
class DesktopGoogleSignIn final : public Template::IGoogleSignInSdk {
public:
    static constexpr const char* UserIdPrefsKey = "DesktopGoogleSignIn.UserId";
    static constexpr const char* UserIdPrefix = "localtest_";
    static constexpr const char* Email = "local-test-identity@desktop.invalid";
    /// What the desktop's start-up gives as the web client id: this stand-in belongs to no Google project.
    static constexpr const char* WebClientId = "desktop-local-test";

    bool IsConfigured() const override { return !_webClientId.empty(); }
    void Configure(std::string_view webClientId) override { _webClientId = webClientId; }
    void SignOut() override { }
    Engine::Task<Template::GoogleSignInUser> SignInAsync(Engine::CancellationToken token) override;

private:
    std::string _webClientId;
};

} // namespace Morvane::Platform
