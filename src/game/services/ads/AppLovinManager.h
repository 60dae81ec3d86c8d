#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/BaseSingleton.h"
#include "game/core/patterns/Callback.h"
#include "game/services/ads/IRewardedAdSdk.h"

#include <string>

namespace Morvane::Template {

class AdsEventChannel;

/// The game's one ad bridge: rewarded videos of one ad unit. A screen calls `ShowRewardedAd` with its page label
/// and callbacks and grants the reward itself when the completion runs; a VVIP member skips the ad. One ad is kept
/// loaded, failed loads retry after 2, 4, ... 64 s. The ad unit and the suite's key are settings.
class AppLovinManager final : public BaseSingleton<AppLovinManager> {
public:
    FIELDS(AppLovinManager, adUnitId, _sdkKey)

    using AdCallback = Callback<void()>;

    void ShowRewardedAd(std::string page, AdCallback onAdComplete, AdCallback onAdFailed);
    void LoadRewardedAd();

    std::string adUnitId;
    int retryAttempt = 0;
    /// Raised when a show is asked while no ad is ready.
    Engine::Event<> _OnNotReadyAds;

    bool HasPendingCompletion() const { return static_cast<bool>(CachingAdComplete); }
    bool IsRetryScheduled() const noexcept { return _isRetryScheduled; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleLoaded(const std::string& adUnit);
    void HandleLoadFailed(const std::string& adUnit, const RewardedAdError& error);
    void HandleRevenuePaid(const std::string& adUnit, const RewardedAdInfo& info);
    void HandleHidden(const std::string& adUnit, const RewardedAdInfo& info);
    void HandleDisplayFailed(const std::string& adUnit, const RewardedAdError& error, const RewardedAdInfo& info);
    void HandleRewardReceived(const std::string& adUnit, const RewardedAdInfo& info);
    Engine::Task<> RetryLoadAsync(double seconds);

    AdCallback CachingAdComplete;
    AdCallback _cachingAdFailed;
    Engine::Ref<AdsEventChannel> _adsEventChannel;
    std::string _sdkKey;
    std::string _adPage;
    bool _isRetryScheduled = false;
    bool _subscribed = false;
};

/// The ad events of the analytics log.
struct AdEventLogger {
    static void SendAdComplete(const std::string& page, const RewardedAdInfo* adInfo, bool isMembership);
    static void SendAdFailed(
        const std::string& page, const RewardedAdError* error, const RewardedAdInfo* adInfo, int retryAttempt);
    static void SendAdImpression(const std::string& page, const std::string& adUnitId, const RewardedAdInfo* adInfo);
};

} // namespace Morvane::Template
