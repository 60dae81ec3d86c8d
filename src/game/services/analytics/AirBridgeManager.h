#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/analytics/AnalyticsAttributes.h"

#include <array>
#include <string>
#include <string_view>

namespace Morvane::Template {

class UserDataManager;
struct RewardedAdInfo;

/// The attribution result, for whoever wants it (nobody reads it in this build).
class IMMPService {
public:
    virtual const AnalyticsAttributes& AirBridgeAttributionInfo() const = 0;

protected:
    ~IMMPService() = default;
};

/// Whether install tracking must not start: on a test-lab device, on an emulator not installed from the store, or
/// for a side-loaded install. A failing query means tracking starts.
class MmpTrackingFilter {
public:
    static constexpr std::string_view TEST_LAB_SETTING_KEY = "firebase.test.lab";
    static constexpr int INSTALL_SOURCE_INFO_MIN_SDK = 30;
    static constexpr std::string_view PLAY_STORE_INSTALLER = "com.android.vending";
    static constexpr std::array<std::string_view, 3> SideloadInstallers { "com.android.shell",
        "com.google.android.packageinstaller", "com.android.packageinstaller" };
    static constexpr std::array<std::string_view, 2> EmulatorHardwareNames { "goldfish", "ranchu" };
    static constexpr std::array<std::string_view, 2> EmulatorModelKeywords { "sdk_gphone", "android sdk built for" };

    bool ShouldSkipTracking(std::string_view tag) const;
};

/// The first attribution suite's bridge: starts install tracking unless the filter says no, keeps the attribution
/// result, sets the user id to the gamer id, and reports rewarded ads' impressions and clicks. On the boot object.
class AirBridgeManager final : public Engine::Component, public IMMPService {
public:
    FIELDS(AirBridgeManager)

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> unused);
    const AnalyticsAttributes& AirBridgeAttributionInfo() const override { return _attributionInfo; }
    bool IsTrackingStarted() const noexcept { return _trackingStarted; }

protected:
    void OnDestroy() override;

private:
    void ApplyUserId();
    void HandleAttributionResult(const AnalyticsAttributes& result) { _attributionInfo = result; }
    void HandleRevenuePaid(const std::string& adUnit, const RewardedAdInfo& info);
    void HandleClicked(const std::string& adUnit, const RewardedAdInfo& info);
    static AnalyticsAttributes AdAttributes(const RewardedAdInfo& info);

    AnalyticsAttributes _attributionInfo;
    std::string _lastSetUserId;
    bool _isInitialized = false;
    bool _trackingStarted = false;
    MmpTrackingFilter _trackingFilter;
};

} // namespace Morvane::Template
