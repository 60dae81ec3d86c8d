/*
 * Starts the second attribution suite and passes it the player's id, analytics events and
 * rewarded-ad revenue. ConfigureFromFile has to fill the shared settings before Initialize,
 * because StartSdk copies them when it runs. From then on the user-data and ad-revenue
 * subscriptions drive the sends until Dispose removes them. Events and revenue that arrive on
 * another thread hop to the main thread before they reach the suite.
 */
#include "game/services/analytics/SingularManager.h"

#include "engine/base/Scheduler.h"
#include "engine/base/Worker.h"
#include "engine/device/FileText.h"
#include "engine/reflect/JsonValue.h"
#include "game/backend/account/ServerMy.h"
#include "game/core/RLog.h"
#include "game/services/ads/IRewardedAdSdk.h"
#include "game/services/analytics/AirBridgeManager.h"
#include "game/store/SingularPurchaseAttribution.h"

namespace Morvane::Template {

namespace {

/// The suite's account, a setting of the build.
SingularSdkSettings& BuildSettings()
{
    // One instance, built on first use: ConfigureFromFile writes it, and SDK_KEY and SDK_SECRET
    // return references into it.
    static SingularSdkSettings settings;
    return settings;
}

bool IsSdkReady()
{
    return ISingularSdk::Current() && ISingularSdk::Current()->IsInitialized();
}

/// A bridge in trouble never stops the game.
template <typename F> void Swallow(F&& call)
{
    // Only exceptions derived from std::exception are dropped, without a log; anything else still
    // propagates.
    try {
        call();
    } catch (const std::exception&) {
    }
}

} // namespace

void SingularManager::ConfigureFromFile(const std::string& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        return;
    const Engine::JsonValue root = Engine::JsonValue::Parse(*text);
    BuildSettings().Key = root.Member("singularSdkKey").AsString();
    BuildSettings().Secret = root.Member("singularSdkSecret").AsString();
}

const std::string& SingularManager::SDK_KEY()
{
    return BuildSettings().Key;
}

const std::string& SingularManager::SDK_SECRET()
{
    return BuildSettings().Secret;
}

void SingularManager::Initialize()
{
    if (_isInitialized)
        return;
    // A skipped start still leaves the subscriptions below in place; their handlers test
    // IsSdkReady before they call the suite.
    if (!MmpTrackingFilter().ShouldSkipTracking("SingularManager"))
        StartSdk();
    ServerMy::Info().OnUpdateUserData.Subscribe(this, &SingularManager::HandleUpdateUserData);
    if (IRewardedAdSdk* ads = IRewardedAdSdk::Current())
        ads->OnRevenuePaid.Subscribe(this, &SingularManager::HandleAdRevenuePaid);
    // Picks up a gamer id that was already known before the subscription was made.
    HandleUpdateUserData();
    _isInitialized = true;
}

void SingularManager::StartSdk()
{
    ISingularSdk* sdk = ISingularSdk::Current();
    if (!sdk || sdk->IsInitialized())
        return;
    try {
        // Works on a copy, so the logging flag and the wait set below do not change the shared
        // build settings.
        SingularSdkSettings settings = BuildSettings();
#ifdef NDEBUG
        settings.Logging = false;
#else
        settings.Logging = true;
#endif
        settings.AttWaitSeconds = IOS_ATT_WAIT_TIMEOUT_SECONDS;
        sdk->Initialize(settings, { this, &SingularManager::HandleDeviceId });
    } catch (const std::exception& error) {
        // Logged and not rethrown, so Initialize goes on to its subscriptions.
        RLog::LogError(std::string("[SingularManager] 초기화 실패: ") + error.what());
    }
}

void SingularManager::HandleDeviceId(std::string sdid)
{
    SingularSdidReceiver().SdidReceived(sdid);
}

void SingularManager::HandleUpdateUserData()
{
    if (!IsSdkReady())
        return;
    const std::string& gamerId = ServerMy::Info().GamerId;
    // User data can update many times under one id; only a new, non-empty id is sent.
    if (gamerId.empty() || gamerId == _lastSetUserId)
        return;
    Swallow([&] { ISingularSdk::Current()->SetCustomUserId(gamerId); });
    _lastSetUserId = gamerId;
}

void SingularManager::ClearUserId()
{
    // Forgotten even when the suite is not ready, so the next update can send the same id again.
    _lastSetUserId.clear();
    if (IsSdkReady())
        Swallow([] { ISingularSdk::Current()->UnsetCustomUserId(); });
}

void SingularManager::TrackEvent(std::string_view eventName, const AnalyticsAttributes* attributes)
{
    if (!IsSdkReady() || eventName.empty())
        return;
    // Copies are taken because the caller's view and pointer may be gone when the main thread
    // picks the event up. The cut counts bytes: a 40-byte name keeps its first 32.
    std::string name(eventName.substr(0, MAX_EVENT_NAME_LENGTH));
    AnalyticsAttributes copy = attributes ? *attributes : AnalyticsAttributes {};
    if (Engine::MainThread::IsCurrent())
        SendEvent(std::move(name), std::move(copy));
    else
        SendEventOnMainThreadAsync(std::move(name), std::move(copy)).Forget();
}

Engine::Task<> SingularManager::SendEventOnMainThreadAsync(std::string name, AnalyticsAttributes attributes)
{
    co_await Engine::SwitchToMainThread();
    // Tested again, since the suite's state may have changed during the hop.
    if (IsSdkReady())
        SendEvent(std::move(name), std::move(attributes));
}

void SingularManager::SendEvent(std::string name, AnalyticsAttributes attributes)
{
    Swallow([&] { ISingularSdk::Current()->Event(name, attributes); });
}

void SingularManager::HandleAdRevenuePaid(const std::string& adUnitId, const RewardedAdInfo& info)
{
    if (Engine::MainThread::IsCurrent())
        SendAdRevenue(adUnitId, info);
    else
        SendAdRevenueOnMainThreadAsync(adUnitId, info).Forget();
}

// Takes its parameters by value, because the caller's references need not live across the
// suspension.
Engine::Task<> SingularManager::SendAdRevenueOnMainThreadAsync(std::string adUnitId, RewardedAdInfo info)
{
    co_await Engine::SwitchToMainThread();
    SendAdRevenue(std::move(adUnitId), std::move(info));
}

void SingularManager::SendAdRevenue(std::string adUnitId, RewardedAdInfo info)
{
    if (!IsSdkReady() || info.Revenue <= 0)
        return;
    SingularAdRevenue revenue;
    revenue.Platform = AD_REVENUE_PLATFORM;
    revenue.Currency = AD_REVENUE_CURRENCY;
    revenue.Revenue = info.Revenue;
    // The ad's own unit id wins; the id passed with the event is the fallback.
    revenue.AdUnitId = info.AdUnitIdentifier.value_or(adUnitId);
    revenue.NetworkName = info.NetworkName.value_or("");
    revenue.AdFormat = info.AdFormat.value_or("");
    revenue.Placement = info.NetworkPlacement.value_or("");
    Swallow([&] { ISingularSdk::Current()->AdRevenue(revenue); });
}

void SingularManager::Dispose()
{
    if (!_isInitialized)
        return;
    ServerMy::Info().OnUpdateUserData.UnsubscribeAll(this);
    if (IRewardedAdSdk* ads = IRewardedAdSdk::Current())
        ads->OnRevenuePaid.UnsubscribeAll(this);
    // Lets a later Initialize subscribe again.
    _isInitialized = false;
}

} // namespace Morvane::Template
