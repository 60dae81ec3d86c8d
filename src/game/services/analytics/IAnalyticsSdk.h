#pragma once

#include "engine/base/Event.h"
#include "game/core/patterns/InstalledService.h"
#include "game/services/analytics/AnalyticsAttributes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// The analytics suite: events with typed parameters. Each platform puts its own behind it.
class IAnalyticsSdk {
public:
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserId(std::string_view userId) = 0;

protected:
    ~IAnalyticsSdk() = default;
};

/// The first attribution suite: custom events with semantic and custom attributes, and the player's user id.
class IAttributionSdk {
public:
    virtual void TrackCustomEvent(
        std::string_view name, const AnalyticsAttributes& semantic, const AnalyticsAttributes& custom)
        = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void RegisterPushToken(std::string_view token) = 0;
    /// Install tracking starts only when asked: the tracking filter decides first.
    virtual void StartTracking() = 0;
    virtual void StartPurchaseTracking() = 0;
    /// The suite's predefined ad events.
    virtual void TrackAdImpression(const AnalyticsAttributes& semantic) = 0;
    virtual void TrackAdClick(const AnalyticsAttributes& semantic) = 0;
    /// The attribution result, when the suite delivers one.
    Engine::Event<AnalyticsAttributes> OnAttributionResult;

protected:
    ~IAttributionSdk() = default;
};

/// What the device says of how the game was installed, for the attribution filter. Each query may throw.
class IInstallSource : public InstalledService<IInstallSource> {
public:
    /// The system setting of that name, or empty.
    virtual std::string SystemSetting(std::string_view name) const = 0;
    /// The package that installed the game, or nothing when the platform does not know.
    virtual std::optional<std::string> InstallerPackageName() const = 0;
    virtual std::string Hardware() const = 0;
    virtual std::string Model() const = 0;

protected:
    ~IInstallSource() = default;
};

/// Crash reporting: non-fatal reports are sent through `RLog`'s reporter; this names the player they belong to.
class ICrashReportSdk : public InstalledService<ICrashReportSdk> {
public:
    virtual void SetUserId(std::string_view userId) = 0;

protected:
    ~ICrashReportSdk() = default;
};

/// Push messaging: the device's token, and a new one whenever the suite hands one out.
class IMessagingSdk : public InstalledService<IMessagingSdk> {
public:
    Engine::Event<std::string> OnTokenReceived;

    /// Whether the suite can be used on this device.
    virtual bool CheckDependencies() = 0;
    /// The device's token; throws when it cannot be had now.
    virtual std::string RequestToken() = 0;

protected:
    ~IMessagingSdk() = default;
};

/// The second attribution suite's bridge, when the composition root registered one.
class ISingularService {
public:
    virtual void TrackEvent(std::string_view eventName, const AnalyticsAttributes* attributes) = 0;
    virtual void ClearUserId() = 0;

protected:
    ~ISingularService() = default;
};

} // namespace Morvane::Template
