/*
 * Connects screens, the rewarded-ad SDK and the analytics log. A show request parks its two
 * callbacks and page label in members, and later SDK events settle them: a reward runs the
 * completion, a display failure or an early close runs the failure. Failed loads are retried with
 * growing delays, and a closed or undisplayable ad is followed by the next load. The builders at
 * the end turn page, ad and error data into attribute maps for EventLogSender.
 */
#include "game/services/ads/AppLovinManager.h"

#include "engine/base/Waits.h"
#include "game/core/channels/AdsEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IMembershipService.h"
#include "game/services/analytics/EventLogSender.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(AppLovinManager);

namespace {

std::string Or(const std::optional<std::string>& value, std::string_view fallback)
{
    return value ? *value : std::string(fallback);
}

} // namespace

void AppLovinManager::OnCreate()
{
    BaseSingleton::OnCreate();
    // A second instance stops here, so it neither handles SDK events nor starts the SDK again.
    if (Instance().TryGet() != this)
        return;
    _adsEventChannel = EventHub::Instance()->GetEvent<AdsEventChannel>();
    IRewardedAdSdk* sdk = IRewardedAdSdk::Current();
    if (!sdk)
        return;
    // The handlers are attached before Start and the first load, so an event raised during either
    // call finds them.
    sdk->OnLoaded.Subscribe(this, &AppLovinManager::HandleLoaded);
    sdk->OnLoadFailed.Subscribe(this, &AppLovinManager::HandleLoadFailed);
    sdk->OnRevenuePaid.Subscribe(this, &AppLovinManager::HandleRevenuePaid);
    sdk->OnHidden.Subscribe(this, &AppLovinManager::HandleHidden);
    sdk->OnDisplayFailed.Subscribe(this, &AppLovinManager::HandleDisplayFailed);
    sdk->OnRewardReceived.Subscribe(this, &AppLovinManager::HandleRewardReceived);
    _subscribed = true;
    sdk->Start(_sdkKey);
    LoadRewardedAd();
}

void AppLovinManager::OnDestroy()
{
    BaseSingleton::OnDestroy();
    if (IRewardedAdSdk* sdk = IRewardedAdSdk::Current(); sdk && _subscribed) {
        sdk->OnLoaded.Unsubscribe(this, &AppLovinManager::HandleLoaded);
        sdk->OnLoadFailed.Unsubscribe(this, &AppLovinManager::HandleLoadFailed);
        sdk->OnRevenuePaid.Unsubscribe(this, &AppLovinManager::HandleRevenuePaid);
        sdk->OnHidden.Unsubscribe(this, &AppLovinManager::HandleHidden);
        sdk->OnDisplayFailed.Unsubscribe(this, &AppLovinManager::HandleDisplayFailed);
        sdk->OnRewardReceived.Unsubscribe(this, &AppLovinManager::HandleRewardReceived);
    }
}

void AppLovinManager::LoadRewardedAd()
{
    if (IRewardedAdSdk* sdk = IRewardedAdSdk::Current())
        sdk->Load(adUnitId);
}

void AppLovinManager::ShowRewardedAd(std::string page, AdCallback onAdComplete, AdCallback onAdFailed)
{
    const auto membership = GlobalServiceLocator::Instance().Get<IMembershipService>();
    // A member's request finishes inside this call: start and complete are raised on the channel,
    // the completion runs, and onAdFailed goes unused. The ad SDK is not touched, so there is no
    // ad info and the log gets null.
    if (membership && membership->IsVvipActive()) {
        _cachingAdFailed = {};
        if (_adsEventChannel) {
            _adsEventChannel->AdStart(page);
            _adsEventChannel->AdComplete();
        }
        onAdComplete();
        AdEventLogger::SendAdComplete(page, nullptr, true);
        return;
    }
    IRewardedAdSdk* sdk = IRewardedAdSdk::Current();
    if (sdk && sdk->IsReady(adUnitId)) {
        // Callbacks and page are stored before Show, so an event raised from within that call
        // already finds them.
        CachingAdComplete = std::move(onAdComplete);
        _cachingAdFailed = std::move(onAdFailed);
        _adPage = page;
        if (_adsEventChannel)
            _adsEventChannel->AdStart(page);
        sdk->Show(adUnitId);
        return;
    }
    // Nothing can be shown now. Callbacks left from an earlier ad are dropped as well, so its late
    // reward can no longer run a completion. The next load is requested before the caller hears of
    // the failure.
    CachingAdComplete = {};
    _cachingAdFailed = {};
    _OnNotReadyAds.Raise();
    LoadRewardedAd();
    onAdFailed();
}

void AppLovinManager::HandleLoaded(const std::string&)
{
    retryAttempt = 0;
}

void AppLovinManager::HandleLoadFailed(const std::string&, const RewardedAdError&)
{
    ++retryAttempt;
    // The exponent is capped at 6: the first failure waits 2 s, the third 8 s, the sixth and later
    // ones 64 s. HandleLoaded sets the count back to 0.
    const double delay = static_cast<double>(1 << std::min(6, retryAttempt));
    // One retry timer runs at a time; a failure that arrives during the wait still raises the
    // count and so lengthens the next delay.
    if (_isRetryScheduled)
        return;
    RetryLoadAsync(delay).Forget();
}

Engine::Task<> AppLovinManager::RetryLoadAsync(double seconds)
{
    _isRetryScheduled = true;
    bool waited = false;
    try {
        co_await Engine::DelayRealtime(seconds, DestroyToken());
        waited = true;
    } catch (const Engine::OperationCanceled&) {
    }
    // Cleared on both ways out and before the load, so a load that fails at once can schedule the
    // next retry. A cancelled wait leaves waited false and loads nothing.
    _isRetryScheduled = false;
    if (waited)
        LoadRewardedAd();
}

void AppLovinManager::HandleRevenuePaid(const std::string&, const RewardedAdInfo& info)
{
    AdEventLogger::SendAdImpression(_adPage, adUnitId, &info);
}

void AppLovinManager::HandleHidden(const std::string&, const RewardedAdInfo&)
{
    // Closed before the reward came: the failure answers now, the completion still waits for a late reward.
    if (CachingAdComplete) {
        // Taking the callback out first leaves the member empty, so a later event cannot run it a
        // second time, and a new show started inside the callback keeps what it stores.
        AdCallback failed = std::exchange(_cachingAdFailed, {});
        failed();
    }
    LoadRewardedAd();
}

void AppLovinManager::HandleDisplayFailed(const std::string&, const RewardedAdError& error, const RewardedAdInfo& info)
{
    AdEventLogger::SendAdFailed(_adPage, &error, &info, retryAttempt);
    CachingAdComplete = {};
    AdCallback failed = std::exchange(_cachingAdFailed, {});
    failed();
    LoadRewardedAd();
}

void AppLovinManager::HandleRewardReceived(const std::string&, const RewardedAdInfo& info)
{
    if (_adsEventChannel)
        _adsEventChannel->AdComplete();
    // Both members are emptied before the completion runs, so a close event after the reward finds
    // nothing pending and reports no failure.
    AdCallback complete = std::exchange(CachingAdComplete, {});
    _cachingAdFailed = {};
    complete();
    AdEventLogger::SendAdComplete(_adPage, &info, false);
}

void AdEventLogger::SendAdComplete(const std::string& page, const RewardedAdInfo* adInfo, bool isMembership)
{
    // The membership path passes no ad info, which turns the three ad fields into "none".
    const auto field = [&](const std::optional<std::string> RewardedAdInfo::* member) {
        return adInfo ? Or(adInfo->*member, "none") : std::string("none");
    };
    AnalyticsAttributes a;
    a.InsertOrAssign("action", std::string("ad_watch"));
    a.InsertOrAssign("page", page.empty() ? std::string("none") : page);
    a.InsertOrAssign("is_membership", isMembership);
    a.InsertOrAssign("ad_skipped", isMembership);
    a.InsertOrAssign("network_name", field(&RewardedAdInfo::NetworkName));
    a.InsertOrAssign("dsp_name", field(&RewardedAdInfo::DspName));
    a.InsertOrAssign("creative_identifier", field(&RewardedAdInfo::CreativeIdentifier));
    EventLogSender::SendLog("ad_watch", a, true);
}

void AdEventLogger::SendAdFailed(
    const std::string& page, const RewardedAdError* error, const RewardedAdInfo* adInfo, int retryAttempt)
{
    const auto field = [&](const std::optional<std::string> RewardedAdInfo::* member) {
        return adInfo ? Or(adInfo->*member, "unknown") : std::string("unknown");
    };
    AnalyticsAttributes a;
    a.InsertOrAssign("action", std::string("ad_failed"));
    // Code -1 is sent when there is no error object; missing texts read "unknown" here, not "none"
    // as in the completion event.
    a.InsertOrAssign("error_code", error ? error->Code : -1);
    a.InsertOrAssign("error_message", error ? error->Message : std::string("unknown"));
    a.InsertOrAssign("network_name", field(&RewardedAdInfo::NetworkName));
    a.InsertOrAssign("placement", field(&RewardedAdInfo::NetworkPlacement));
    a.InsertOrAssign("page", page.empty() ? std::string("unknown") : page);
    a.InsertOrAssign("retry_attempt", retryAttempt);
    a.InsertOrAssign("dsp_name", field(&RewardedAdInfo::DspName));
    a.InsertOrAssign("creative_identifier", field(&RewardedAdInfo::CreativeIdentifier));
    EventLogSender::SendLog("ad_failed", a, true);
}

void AdEventLogger::SendAdImpression(const std::string& page, const std::string& adUnitId, const RewardedAdInfo* adInfo)
{
    // Revenue is read straight from the info, so without it no event goes out, rather than one
    // with a zero amount.
    if (!adInfo)
        return;
    const auto field
        = [&](const std::optional<std::string> RewardedAdInfo::* member) { return Or(adInfo->*member, ""); };
    AnalyticsAttributes a;
    a.InsertOrAssign("ad_platform", std::string("AppLovin"));
    a.InsertOrAssign("ad_source", field(&RewardedAdInfo::NetworkName));
    a.InsertOrAssign("ad_unit_name", adUnitId);
    a.InsertOrAssign("ad_format", Or(adInfo->AdFormat, "rewarded"));
    a.InsertOrAssign("value", adInfo->Revenue);
    a.InsertOrAssign("currency", std::string("USD"));
    a.InsertOrAssign("page", page);
    a.InsertOrAssign("network_name", field(&RewardedAdInfo::NetworkName));
    a.InsertOrAssign("revenue", adInfo->Revenue);
    a.InsertOrAssign("dsp_name", field(&RewardedAdInfo::DspName));
    a.InsertOrAssign("creative_identifier", field(&RewardedAdInfo::CreativeIdentifier));
    EventLogSender::SendLog("ad_impression", a, true);
}

} // namespace Morvane::Template
