#pragma once

#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/services/analytics/IAnalyticsSdk.h"
#include "game/services/analytics/ISingularSdk.h"

#include <string>

namespace Morvane::Template {

struct RewardedAdInfo;

/// The second attribution suite's bridge: starts the suite unless the tracking filter says no, keeps its user id
/// equal to the player's gamer id, forwards analytics events (names cut to 32 characters) and rewarded-ad revenue,
/// and keeps the suite's device id on the device for the receipt checks. Built by the composition root.
class SingularManager final : public Engine::Object, public ISingularService {
public:
    static constexpr const char* SDK_OBJECT_NAME = "SingularSDKObject";
    static constexpr int IOS_ATT_WAIT_TIMEOUT_SECONDS = 30;
    static constexpr size_t MAX_EVENT_NAME_LENGTH = 32;
    static constexpr const char* AD_REVENUE_PLATFORM = "AppLovin";
    static constexpr const char* AD_REVENUE_CURRENCY = "USD";

    /// Reads the suite's key and secret from the build's settings file, when there is one.
    static void ConfigureFromFile(const std::string& file);
    /// The suite's account key and secret, settings of the build; empty until configured.
    static const std::string& SDK_KEY();
    static const std::string& SDK_SECRET();

    void Initialize();
    void Dispose();
    void TrackEvent(std::string_view eventName, const AnalyticsAttributes* attributes) override;
    void ClearUserId() override;

    const std::string& LastSetUserId() const { return _lastSetUserId; }

private:
    void StartSdk();
    void HandleUpdateUserData();
    void HandleDeviceId(std::string sdid);
    void HandleAdRevenuePaid(const std::string& adUnitId, const RewardedAdInfo& info);
    void SendEvent(std::string name, AnalyticsAttributes attributes);
    void SendAdRevenue(std::string adUnitId, RewardedAdInfo info);
    Engine::Task<> SendEventOnMainThreadAsync(std::string name, AnalyticsAttributes attributes);
    Engine::Task<> SendAdRevenueOnMainThreadAsync(std::string adUnitId, RewardedAdInfo info);

    std::string _lastSetUserId;
    bool _isInitialized = false;
};

} // namespace Morvane::Template
