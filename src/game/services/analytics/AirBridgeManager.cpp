/*
 * Feeds the attribution SDK with the user id and the rewarded ads' impressions and clicks, and
 * decides whether install tracking starts. Initialize asks the filter once, then subscribes to the
 * attribution, account and ad events; from then on the handlers below do the work as those events
 * arrive. The SDK pointers are looked up again at each use instead of being stored, and a missing
 * SDK just skips that step. OnDestroy takes the subscriptions back.
 */
#include "game/services/analytics/AirBridgeManager.h"

#include "engine/base/AsciiCase.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerMy.h"
#include "game/services/ads/IRewardedAdSdk.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/analytics/IAnalyticsSdk.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(AirBridgeManager);

namespace {

/// The attribution suite's key for the mediation partner's revenue.
constexpr std::string_view MediationPartnerKey = "applovin_max";

// A plain, case-sensitive substring search: callers lower-case the text first, so the words must
// be lower case too. A model "sdk_gphone64" matches "sdk_gphone".
bool ContainsAny(const std::string& text, const auto& words)
{
    return std::any_of(
        words.begin(), words.end(), [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

} // namespace

bool MmpTrackingFilter::ShouldSkipTracking(std::string_view) const
{
    const IInstallSource* source = IInstallSource::Current();
    if (!source)
        return false;
    try {
        if (source->SystemSetting(TEST_LAB_SETTING_KEY) == "true")
            return true;
        const std::optional<std::string> installer = source->InstallerPackageName();
        const bool emulator = ContainsAny(Engine::ToLowerAscii(source->Hardware()), EmulatorHardwareNames)
            || ContainsAny(Engine::ToLowerAscii(source->Model()), EmulatorModelKeywords);
        // An emulator gets past this check only with the store's package as installer; an absent
        // installer counts as not the store. What remains goes on to the side-load list, where an
        // absent or empty installer is no match, so tracking starts.
        if (emulator && installer.value_or("") != PLAY_STORE_INSTALLER)
            return true;
        return installer && !installer->empty()
            && std::find(SideloadInstallers.begin(), SideloadInstallers.end(), *installer) != SideloadInstallers.end();
    } catch (...) {
        return false;
    }
}

Engine::Task<> AirBridgeManager::Initialize(Engine::Ref<UserDataManager>)
{
    // A second call would attach the handlers twice and start the SDK again.
    if (_isInitialized)
        co_return;
    IAttributionSdk* sdk = EventLogSender::AttributionSdk();
    if (sdk && !_trackingFilter.ShouldSkipTracking("AirBridgeManager")) {
        sdk->StartTracking();
        _trackingStarted = true;
    }
    // The filter governs StartTracking alone: the attribution result and purchase tracking are set
    // up even when it said no.
    if (sdk) {
        sdk->OnAttributionResult.Subscribe(this, &AirBridgeManager::HandleAttributionResult);
        sdk->StartPurchaseTracking();
    }
    ServerMy::Info().OnUpdateUserData.Subscribe(this, &AirBridgeManager::ApplyUserId);
    if (IRewardedAdSdk* ads = IRewardedAdSdk::Current()) {
        ads->OnRevenuePaid.Subscribe(this, &AirBridgeManager::HandleRevenuePaid);
        ads->OnClicked.Subscribe(this, &AirBridgeManager::HandleClicked);
    }
    // The gamer id may already have been set before the subscription above, so it is applied once
    // without waiting for an update.
    ApplyUserId();
    _isInitialized = true;
}

void AirBridgeManager::OnDestroy()
{
    if (!_isInitialized)
        return;
    ServerMy::Info().OnUpdateUserData.Unsubscribe(this, &AirBridgeManager::ApplyUserId);
    if (IAttributionSdk* sdk = EventLogSender::AttributionSdk())
        sdk->OnAttributionResult.Unsubscribe(this, &AirBridgeManager::HandleAttributionResult);
    if (IRewardedAdSdk* ads = IRewardedAdSdk::Current()) {
        ads->OnRevenuePaid.Unsubscribe(this, &AirBridgeManager::HandleRevenuePaid);
        ads->OnClicked.Unsubscribe(this, &AirBridgeManager::HandleClicked);
    }
}

void AirBridgeManager::ApplyUserId()
{
    const std::string& gamerId = ServerMy::Info().GamerId;
    // An update that leaves the id unchanged is not sent again. An empty id is ignored, and the
    // last one stays set.
    if (gamerId.empty() || gamerId == _lastSetUserId)
        return;
    if (IAttributionSdk* sdk = EventLogSender::AttributionSdk())
        sdk->SetUserId(gamerId);
    _lastSetUserId = gamerId;
}

AnalyticsAttributes AirBridgeManager::AdAttributes(const RewardedAdInfo& info)
{
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(""); };
    Engine::JsonValue partner = Engine::JsonValue::Object();
    partner.Set("revenue", info.Revenue);
    partner.Set("country_code", std::string());
    partner.Set("network_name", text(info.NetworkName));
    partner.Set("network_placement", text(info.NetworkPlacement));
    partner.Set("adunit_identifier", text(info.AdUnitIdentifier));
    partner.Set("creative_identifier", text(info.CreativeIdentifier));
    partner.Set("dsp_name", text(info.DspName));
    // NetworkPlacement fills placement, network_placement and the label below; absent texts go out
    // as empty strings instead of being left out.
    partner.Set("placement", text(info.NetworkPlacement));
    Engine::JsonValue partners = Engine::JsonValue::Object();
    partners.Set(MediationPartnerKey, std::move(partner));
    AnalyticsAttributes semantic;
    semantic.InsertOrAssign("action", text(info.NetworkName));
    semantic.InsertOrAssign("label", text(info.NetworkPlacement));
    semantic.InsertOrAssign("value", info.Revenue);
    semantic.InsertOrAssign("currency", std::string("USD"));
    // The partner map travels as its JSON text: attribute values are flat.
    semantic.InsertOrAssign("adPartners", partners.ToText());
    return semantic;
}

void AirBridgeManager::HandleRevenuePaid(const std::string&, const RewardedAdInfo& info)
{
    // Errors stop here, so a failing report does not travel back into the raiser of the ad event,
    // which AppLovinManager listens to as well.
    try {
        if (IAttributionSdk* sdk = EventLogSender::AttributionSdk())
            sdk->TrackAdImpression(AdAttributes(info));
    } catch (...) {
    }
}

void AirBridgeManager::HandleClicked(const std::string&, const RewardedAdInfo& info)
{
    try {
        if (IAttributionSdk* sdk = EventLogSender::AttributionSdk())
            sdk->TrackAdClick(AdAttributes(info));
    } catch (...) {
    }
}

} // namespace Morvane::Template
