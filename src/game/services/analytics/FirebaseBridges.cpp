/*
 * Connects two boot components to outside suites: one passes push tokens on to attribution, the
 * other passes the player's id to analytics and crash reporting. Both subscribe to an event for
 * later changes and also fetch the current value themselves. Each unsubscribes on destruction only
 * if its initialization flag was set.
 */
#include "game/services/analytics/FirebaseBridges.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerMy.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/analytics/IAnalyticsSdk.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FirebaseMessagingManager);
REGISTER_COMPONENT(FirebaseUserIdSynchronizer);

Engine::Task<> FirebaseMessagingManager::Initialize()
{
    if (_isInitialized)
        co_return;
    try {
        IMessagingSdk* sdk = IMessagingSdk::Current();
        // Returning before the flag is set lets a later call try again.
        if (!sdk || !sdk->CheckDependencies())
            co_return;
        sdk->OnTokenReceived.Subscribe(this, &FirebaseMessagingManager::HandleTokenReceived);
        _isInitialized = true;
        // Runs on its own, so start-up does not wait for the retries.
        RequestTokenAsync().Forget();
    } catch (...) {
        // Messaging is optional: a failure leaves it off until the next call.
    }
}

Engine::Task<> FirebaseMessagingManager::RequestTokenAsync()
{
    // Also ends when a token arrived through the event during the wait.
    for (int attempt = 1; attempt <= TOKEN_REQUEST_MAX_ATTEMPTS && FcmToken().empty(); ++attempt) {
        bool failed = false;
        try {
            IMessagingSdk* sdk = IMessagingSdk::Current();
            if (!sdk)
                co_return;
            RegisterToken(sdk->RequestToken());
            co_return;
        } catch (...) {
            failed = true;
        }
        // The wait sits outside the handler because C++ forbids co_await in a catch block. Three
        // failed tries wait twice, 6 s in all.
        if (failed && attempt < TOKEN_REQUEST_MAX_ATTEMPTS) {
            if (!co_await Engine::DelayRealtime(TOKEN_REQUEST_RETRY_DELAY_SECONDS, DestroyToken())
                     .SuppressCancellation())
                co_return;
        }
    }
}

void FirebaseMessagingManager::RegisterToken(const std::string& token)
{
    if (token.empty())
        return;
    // Stored first, so a failing attribution suite neither loses the token nor triggers another
    // request.
    _fcmToken = token;
    try {
        if (IAttributionSdk* attribution = EventLogSender::AttributionSdk())
            attribution->RegisterPushToken(token);
    } catch (...) {
    }
}

void FirebaseMessagingManager::OnDestroy()
{
    if (_isInitialized)
        if (IMessagingSdk* sdk = IMessagingSdk::Current())
            sdk->OnTokenReceived.Unsubscribe(this, &FirebaseMessagingManager::HandleTokenReceived);
}

Engine::Task<> FirebaseUserIdSynchronizer::Initialize()
{
    if (!_isInitialized) {
        ServerMy::Info().OnUpdateUserData.Subscribe(this, &FirebaseUserIdSynchronizer::Apply);
        // Covers user data that arrived before the subscription.
        Apply();
        _isInitialized = true;
    }
    co_return;
}

void FirebaseUserIdSynchronizer::Apply()
{
    const std::string& gamerId = ServerMy::Info().GamerId;
    if (gamerId.empty() || gamerId == _lastSetUserId)
        return;
    try {
        if (IAnalyticsSdk* analytics = EventLogSender::AnalyticsSdk())
            analytics->SetUserId(gamerId);
        if (ICrashReportSdk* crashes = ICrashReportSdk::Current())
            crashes->SetUserId(gamerId);
        // Reached only if neither suite threw; otherwise both are called again on the next update.
        _lastSetUserId = gamerId;
    } catch (...) {
        // Left unchanged, so the next update tries again.
    }
}

void FirebaseUserIdSynchronizer::OnDestroy()
{
    if (_isInitialized)
        ServerMy::Info().OnUpdateUserData.Unsubscribe(this, &FirebaseUserIdSynchronizer::Apply);
}

} // namespace Morvane::Template
