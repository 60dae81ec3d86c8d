#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/account/EAccountPlatformType.h"
#include "game/backend/account/LinkAccountDataReader.h"
#include "game/backend/account/SessionTokenStore.h"
#include "game/backend/api/CXAccountRecords.h"
#include "game/core/LoginLanguagePrefs.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// Logs the player into the backend and keeps the session token on the device. At start: with a saved token by
/// token; without one as a guest bound to the device, moving on to the Google or Apple account linked to it; after
/// a logout not at all, so that the login panel decides. Network failures (code -1) are retried every 2 s by the
/// start-up logins until cancelled; the one-shot operations never retry. Every successful answer also reaches
/// `ServerMy` through the transport. Make one with `Engine::New`; main thread only.
class AccountLoginService final : public Engine::Object {
public:
    using LoginEnvelope = CavrixResponse<CX::LoginResponse>;

    static constexpr int NetworkErrorCode = -1;
    static constexpr double RetryDelaySeconds = 2.0;

    /// The start-up login: nothing when the player logged out and no token is saved.
    Engine::Task<std::optional<LoginEnvelope>> TryAutoLoginAsync(
        std::string guestDeviceId, Engine::CancellationToken cancellation);
    /// A guest login of the device, then the linked account's; nothing when the backend refuses the guest.
    Engine::Task<std::optional<LoginEnvelope>> LoginGuestWithRetryAsync(
        std::string guestDeviceId, Engine::CancellationToken cancellation);
    /// Logs in as the account of a gamer id without keeping its token; nothing when the backend refuses.
    Engine::Task<std::optional<LoginEnvelope>> LoginByGamerIdAsync(
        std::string gamerId, Engine::CancellationToken cancellation);
    /// One login with a platform account; on success keeps its token and platform.
    Engine::Task<LoginEnvelope> LoginOnceAsync(EAccountPlatformType platformType, std::string platformData);
    /// After a guest login: the linked account's login when there is one and it succeeds, else the guest answer.
    Engine::Task<LoginEnvelope> SwitchToLinkedAccountIfExistsAsync(LoginEnvelope guestRsp);
    /// Links a platform account to the account logged in now; on success keeps the new token and platform.
    Engine::Task<CavrixResponse<CX::AccountLinkOtherPlatformAccountResponse>> LinkOnceAsync(
        EAccountPlatformType platformType, std::string platformData);
    /// Whether a game account exists for a platform account.
    Engine::Task<CavrixResponse<CX::AccountSearchPlatformLoginDataResponse>> SearchPlatformDataAsync(
        EAccountPlatformType platformType, std::string platformData);

    /// A success that carries the account's user data.
    static bool IsLoginOK(const LoginEnvelope& answer);
    /// "GUEST", "AOS" or "IOS"; throws `std::out_of_range` for any other type.
    static std::string ToPlatformTypeString(EAccountPlatformType type);
    /// Keeps the token unless it is empty.
    void SaveSessionToken(const std::string& accessToken);
    EAccountPlatformType LastLoginPlatform() const { return _tokenStore.LastLoginPlatform(); }

private:
    Engine::Task<LoginEnvelope> SendCreateOrLogin(EAccountPlatformType platformType, std::string platformData);
    void KeepLogin(const LoginEnvelope& answer, EAccountPlatformType platformType);

    SessionTokenStore _tokenStore;
    LoginLanguagePrefs _languagePrefs;
    LinkAccountDataReader _linkAccountReader;
};

} // namespace Morvane::Template
