/*
 * Logs a player in with a saved token, a guest device id, a gamer id or a platform account, and
 * links further accounts. Automatic login tries the saved token first and falls back to the guest
 * account; a successful guest login then moves on to the first linked platform account, if there
 * is one. The looping methods repeat only on the network error code, with a delay between tries,
 * until another answer or a cancellation ends them. The token store carries the result from one
 * run to the next.
 */
#include "game/backend/account/AccountLoginService.h"

#include "engine/base/Waits.h"
#include "engine/device/DeviceInfo.h"
#include "game/backend/api/CX.h"
#include "game/core/RLog.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

Engine::Task<std::optional<AccountLoginService::LoginEnvelope>> AccountLoginService::TryAutoLoginAsync(
    std::string guestDeviceId, Engine::CancellationToken cancellation)
{
    const auto token = _tokenStore.Load();
    if (token.empty()) {
        // No value leaves the choice of login to the caller; without this check a guest login
        // would start at once.
        if (_tokenStore.IsManualLoginRequired())
            co_return std::nullopt;
        co_return co_await LoginGuestWithRetryAsync(std::move(guestDeviceId), cancellation);
    }
    while (true) {
        cancellation.ThrowIfCancellationRequested();
        auto answer = co_await CX::Account::LoginAccountByToken(
            { .token = token, .language = _languagePrefs.LoadSavedCode() }, cancellation);
        if (IsLoginOK(answer)) {
            // Only the token is renewed; the stored last platform stays as it was.
            SaveSessionToken(answer.Data.userData->access_token);
            co_return answer;
        }
        // A network failure says nothing about the token, so the same one is tried again. Any
        // other refusal leaves the loop for the guest login.
        if (answer.Code != NetworkErrorCode)
            break;
        co_await Engine::DelayUnscaled(RetryDelaySeconds, cancellation);
    }
    // The backend no longer knows the token: the device's guest account is the way back in.
    co_return co_await LoginGuestWithRetryAsync(std::move(guestDeviceId), cancellation);
}

Engine::Task<std::optional<AccountLoginService::LoginEnvelope>> AccountLoginService::LoginGuestWithRetryAsync(
    std::string guestDeviceId, Engine::CancellationToken cancellation)
{
    while (true) {
        cancellation.ThrowIfCancellationRequested();
        // The device id is copied because a later round may need it again. The request takes no
        // cancellation token, so a cancel during it is noticed at the next check or delay.
        auto answer = co_await SendCreateOrLogin(EAccountPlatformType::GUEST, guestDeviceId);
        if (IsLoginOK(answer)) {
            // Stored before the switch, so that the guest login remains in place if the linked
            // account cannot be reached.
            KeepLogin(answer, EAccountPlatformType::GUEST);
            co_return co_await SwitchToLinkedAccountIfExistsAsync(std::move(answer));
        }
        if (answer.Code != NetworkErrorCode)
            co_return std::nullopt;
        co_await Engine::DelayUnscaled(RetryDelaySeconds, cancellation);
    }
}

Engine::Task<std::optional<AccountLoginService::LoginEnvelope>> AccountLoginService::LoginByGamerIdAsync(
    std::string gamerId, Engine::CancellationToken cancellation)
{
    while (true) {
        cancellation.ThrowIfCancellationRequested();
        auto answer = co_await CX::Account::LoginByGamerId({ .gamerId = gamerId }, cancellation);
        // Unlike the other logins, this one stores neither token nor platform; the caller gets
        // them only through the answer.
        if (IsLoginOK(answer))
            co_return answer;
        if (answer.Code != NetworkErrorCode) {
            RLog::LogError(fmt::format("CS gamerId 로그인 실패. code={}, message={} → 로그인 패널로 위임", answer.Code,
                               answer.Message.value_or("")),
                "Login");
            co_return std::nullopt;
        }
        co_await Engine::DelayUnscaled(RetryDelaySeconds, cancellation);
    }
}

// Makes a single try and returns a refusal to the caller as it is, with nothing stored. It and
// SwitchToLinkedAccountIfExistsAsync call each other: only a GUEST login looks for a linked
// account, so the chain ends as soon as the linked platform is another one.
Engine::Task<AccountLoginService::LoginEnvelope> AccountLoginService::LoginOnceAsync(
    EAccountPlatformType platformType, std::string platformData)
{
    auto answer = co_await SendCreateOrLogin(platformType, std::move(platformData));
    if (!IsLoginOK(answer))
        co_return answer;
    KeepLogin(answer, platformType);
    if (platformType == EAccountPlatformType::GUEST)
        co_return co_await SwitchToLinkedAccountIfExistsAsync(std::move(answer));
    co_return answer;
}

Engine::Task<AccountLoginService::LoginEnvelope> AccountLoginService::SwitchToLinkedAccountIfExistsAsync(
    LoginEnvelope guestRsp)
{
    const auto linked = _linkAccountReader.TryGetFirstLinkedPlatform(guestRsp);
    if (!linked)
        co_return guestRsp;
    auto answer = co_await LoginOnceAsync(linked->platformType, linked->platformUserId);
    // A failed switch is not a failed login: the guest answer stands, and since LoginOnceAsync
    // stores only successes, the token store still matches it.
    co_return IsLoginOK(answer) ? std::move(answer) : std::move(guestRsp);
}

Engine::Task<CavrixResponse<CX::AccountLinkOtherPlatformAccountResponse>> AccountLoginService::LinkOnceAsync(
    EAccountPlatformType platformType, std::string platformData)
{
    auto answer = co_await CX::Account::LinkOtherPlatformAccount(
        { .platform_type = ToPlatformTypeString(platformType), .platform_data = std::move(platformData) });
    // After linking, the session goes on under the new token, and the linked platform becomes the
    // last one used. A refusal changes nothing in the store.
    if (answer.isRspOK()) {
        SaveSessionToken(answer.Data.access_token);
        _tokenStore.SaveLastLoginPlatform(platformType);
    }
    co_return answer;
}

Engine::Task<CavrixResponse<CX::AccountSearchPlatformLoginDataResponse>> AccountLoginService::SearchPlatformDataAsync(
    EAccountPlatformType platformType, std::string platformData)
{
    // This is no coroutine but hands on the call's task, so an unsupported platform throws at the
    // call itself and not when the task is awaited.
    return CX::Account::SearchPlatformLoginData(
        { .platform_type = ToPlatformTypeString(platformType), .platform_data = std::move(platformData) });
}

// Success needs the user data as well as the code. The callers read userData without a further
// check, so this test must come first.
bool AccountLoginService::IsLoginOK(const LoginEnvelope& answer)
{
    return answer.isRspOK() && answer.Data.userData.has_value();
}

std::string AccountLoginService::ToPlatformTypeString(EAccountPlatformType type)
{
    // These are the names sent to the backend, and they can differ from the enumerators: iOS goes
    // out as "IOS". A new platform needs its own case, or its logins throw.
    switch (type) {
    case EAccountPlatformType::GUEST:
        return "GUEST";
    case EAccountPlatformType::AOS:
        return "AOS";
    case EAccountPlatformType::iOS:
        return "IOS";
    default:
        throw std::out_of_range("platformType: 지원하지 않는 로그인 플랫폼");
    }
}

void AccountLoginService::SaveSessionToken(const std::string& accessToken)
{
    // An empty token in an answer leaves the stored one alone. Saving it would make the next
    // automatic login act as if no token existed.
    if (!accessToken.empty())
        _tokenStore.Save(accessToken);
}

Engine::Task<AccountLoginService::LoginEnvelope> AccountLoginService::SendCreateOrLogin(
    EAccountPlatformType platformType, std::string platformData)
{
    // Sends two languages: the device's own, by its enumerator name, and the one chosen in the
    // preferences, or the device default when none is saved.
    return CX::Account::CreateAccountOrLogin({
        .platform_type = ToPlatformTypeString(platformType),
        .platform_data = std::move(platformData),
        .originalSystemCode = Engine::EnumText(Engine::DeviceInfo::Language()),
        .language = _languagePrefs.LoadCodeOrDeviceDefault(),
    });
}

void AccountLoginService::KeepLogin(const LoginEnvelope& answer, EAccountPlatformType platformType)
{
    // Call only after IsLoginOK has accepted the answer, because userData is read unchecked.
    SaveSessionToken(answer.Data.userData->access_token);
    _tokenStore.SaveLastLoginPlatform(platformType);
}

} // namespace Morvane::Template
