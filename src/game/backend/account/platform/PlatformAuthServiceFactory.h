#pragma once

#include "game/backend/account/platform/IGoogleSignInSdk.h"
#include "game/backend/account/platform/IPlatformAuthService.h"

namespace Morvane::Template {

/// Google sign-in for an account, through the platform's `IGoogleSignInSdk`. Without a web client id or without
/// the platform's sign-in every sign-in fails with a logged error.
class GoogleSignInAuthService final : public IPlatformAuthService {
public:
    /// The OAuth web client id of the game's Google project; a setting that each platform's start-up fills.
    static inline std::string WebClientId;
    /// The pause between the sign-out and the sign-in, in seconds.
    static constexpr double SignOutSettleSeconds = 0.1;

    Engine::Task<PlatformSignInResult> SignInAsync(
        EAccountPlatformType platformType, Engine::CancellationToken cancellationToken) override;
    void SignOut() override;
};

/// Apple sign-in. The desktop does not support it: every sign-in fails.
class AppleSignInAuthService final : public IPlatformAuthService {
public:
    Engine::Task<PlatformSignInResult> SignInAsync(
        EAccountPlatformType platformType, Engine::CancellationToken cancellationToken) override;
    void SignOut() override { }
};

/// A stand-in identity per device and platform, so that linking and switching accounts can be tried where no
/// platform sign-in exists. Changing the preference "AccountLink.StubAccountSuffix" gives the device another one.
class StubPlatformAuthService final : public IPlatformAuthService {
public:
    static constexpr const char* SuffixNumberPrefsKey = "AccountLink.StubAccountSuffix";

    Engine::Task<PlatformSignInResult> SignInAsync(
        EAccountPlatformType platformType, Engine::CancellationToken cancellationToken) override;
    void SignOut() override { }
};

/// Picks the sign-in of an account platform: Google for `AOS`, Apple for `iOS`, the stub for any other.
class PlatformAuthServiceFactory final {
public:
    static Engine::Owned<IPlatformAuthService> Create(EAccountPlatformType platformType);
};

} // namespace Morvane::Template
