#pragma once

#include "game/services/analytics/AnalyticsAttributes.h"

#include <string_view>
#include <vector>

namespace Morvane::Template {

/// The analytics suite: events with typed parameters. Each platform puts its own behind it.
class IAnalyticsSdk {
public:
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;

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

protected:
    ~IAttributionSdk() = default;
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
