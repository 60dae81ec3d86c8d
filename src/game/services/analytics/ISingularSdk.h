#pragma once

#include "game/core/patterns/Callback.h"
#include "game/core/patterns/InstalledService.h"
#include "game/services/analytics/AnalyticsAttributes.h"

#include <string>
#include <string_view>

namespace Morvane::Template {

/// How the second attribution suite starts: its account's key and secret, whether it logs, and how long it waits
/// for the tracking-authorisation answer where the platform asks one.
struct SingularSdkSettings {
    std::string Key;
    std::string Secret;
    bool Logging = false;
    int AttWaitSeconds = 0;
};

/// One ad's revenue as the suite records it.
struct SingularAdRevenue {
    std::string Platform;
    std::string Currency;
    double Revenue = 0;
    std::string AdUnitId;
    std::string NetworkName;
    std::string AdFormat;
    std::string Placement;
};

/// The second attribution suite: custom events, ad revenue, a custom user id, and the device id it hands out once
/// it has one. Each platform puts its own behind it.
class ISingularSdk : public InstalledService<ISingularSdk> {
public:
    virtual bool IsInitialized() const = 0;
    /// `onDeviceId` hears the suite's device id whenever it has one.
    virtual void Initialize(const SingularSdkSettings& settings, Callback<void(std::string)> onDeviceId) = 0;
    virtual void SetCustomUserId(std::string_view userId) = 0;
    virtual void UnsetCustomUserId() = 0;
    virtual void Event(std::string_view name, const AnalyticsAttributes& attributes) = 0;
    virtual void AdRevenue(const SingularAdRevenue& revenue) = 0;

protected:
    ~ISingularSdk() = default;
};

} // namespace Morvane::Template
