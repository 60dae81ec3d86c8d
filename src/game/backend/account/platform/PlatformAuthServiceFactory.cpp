/*
 * Picks a sign-in service for an account platform and carries out its sign-in. Google goes through
 * the installed SDK, Apple reports a failure, and the stub makes up an identity from the device
 * id. Each sign-in checks for cancellation first and lets it leave as an exception, while a
 * refused or failed one comes back as a result without a user id.
 */
#include "game/backend/account/platform/PlatformAuthServiceFactory.h"

#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "game/backend/account/LinkAccountDataReader.h"
#include "game/core/RLog.h"

#include <fmt/format.h>

namespace Morvane::Template {

Engine::Task<PlatformSignInResult> GoogleSignInAuthService::SignInAsync(
    EAccountPlatformType, Engine::CancellationToken cancellationToken)
{
    cancellationToken.ThrowIfCancellationRequested();
    if (WebClientId.empty()) {
        RLog::LogError(
            "Google WebClientId 미설정 - Cloud Console 웹 클라이언트 ID를 GoogleSignInAuthService에 입력 필요",
            "AccountLink");
        co_return PlatformSignInResult::Fail();
    }
    IGoogleSignInSdk* const sdk = IGoogleSignInSdk::Current();
    if (!sdk) {
        RLog::LogError("Google sign-in failed: this platform has no Google sign-in", "AccountLink");
        co_return PlatformSignInResult::Fail();
    }
    // Configured only once: while the SDK reports itself configured, a later change of
    // `WebClientId` does not reach it.
    if (!sdk->IsConfigured())
        sdk->Configure(WebClientId);
    // Signed out first, so that the account chooser is always shown.
    sdk->SignOut();
    // Cancellation is not suppressed here, so a cancel during the pause ends the task before the
    // sign-in opens.
    co_await Engine::DelayUnscaled(SignOutSettleSeconds, cancellationToken);
    try {
        GoogleSignInUser user = co_await sdk->SignInAsync(cancellationToken);
        // A user with an empty id is passed on as it is; `IsSuccess` then reports it as a failure.
        co_return PlatformSignInResult { std::move(user.UserId), std::move(user.Email), std::move(user.IdToken) };
    } catch (const Engine::OperationCanceled&) {
        // Caught ahead of the broader handlers, which would otherwise log a cancel and turn it
        // into a failed result.
        throw;
    } catch (const GoogleSignInError& error) {
        RLog::LogError(
            fmt::format("Google 로그인 실패: Status={0} Code={1} Message={2}", error.Status, error.Code, error.what()),
            "AccountLink");
    } catch (const std::exception& error) {
        RLog::LogError(std::string("Google 로그인 실패: ") + error.what(), "AccountLink");
    }
    co_return PlatformSignInResult::Fail();
}

void GoogleSignInAuthService::SignOut()
{
    // With no SDK installed, or one never configured, signing out does nothing.
    if (IGoogleSignInSdk* const sdk = IGoogleSignInSdk::Current(); sdk && sdk->IsConfigured())
        sdk->SignOut();
}

Engine::Task<PlatformSignInResult> AppleSignInAuthService::SignInAsync(
    EAccountPlatformType, Engine::CancellationToken cancellationToken)
{
    cancellationToken.ThrowIfCancellationRequested();
    co_return PlatformSignInResult::Fail();
}

Engine::Task<PlatformSignInResult> StubPlatformAuthService::SignInAsync(
    EAccountPlatformType platformType, Engine::CancellationToken cancellationToken)
{
    cancellationToken.ThrowIfCancellationRequested();
    // A number of 2 adds "_2" to the user id; 0, the default, and negative numbers add nothing.
    const int number = Engine::DataFolder::Current().Preferences().GetInt(SuffixNumberPrefsKey, 0);
    const auto suffix = number >= 1 ? fmt::format("_{}", number) : std::string();
    const auto typeName = Engine::EnumText(platformType);
    // The user id changes with the device, the platform and the number, the e-mail only with the
    // platform. The ID token is present but empty, so testing only whether it is set does not tell
    // a stub apart.
    co_return PlatformSignInResult {
        fmt::format("stub_{}_{}{}", typeName, LoginDeviceIdConfig::GetDeviceId(), suffix),
        fmt::format("stub_{}@stub.invalid", typeName),
        std::string(),
    };
}

Engine::Owned<IPlatformAuthService> PlatformAuthServiceFactory::Create(EAccountPlatformType platformType)
{
    // Each call makes a new service, which the caller owns.
    switch (platformType) {
    case EAccountPlatformType::AOS:
        return Engine::New<GoogleSignInAuthService>();
    case EAccountPlatformType::iOS:
        return Engine::New<AppleSignInAuthService>();
    default:
        return Engine::New<StubPlatformAuthService>();
    }
}

} // namespace Morvane::Template
