#pragma once

#include "game/services/analytics/AnalyticsAttributes.h"

#include <string>
#include <string_view>

namespace Morvane::Template {

class IAnalyticsSdk;
class IAttributionSdk;

/// The one path of every analytics event: to the analytics suite and, when asked, to both attribution suites. The
/// suites are the platform's, installed at start-up; without them an event goes nowhere. Main thread only.
class EventLogSender {
public:
    static constexpr std::string_view ActionKey = "action";

    static void SendLog(std::string_view name, const AnalyticsAttributes* attributes, bool withAirBridge);
    static void SendLog(std::string_view name, const AnalyticsAttributes& attributes, bool withAirBridge)
    {
        SendLog(name, &attributes, withAirBridge);
    }
    /// The single-value form: "action" = value, or no parameters for an empty value.
    static void SendLog(std::string_view name, std::string_view value, bool withAirBridge);

    static void SetAnalyticsSdk(IAnalyticsSdk* sdk);
    static void SetAttributionSdk(IAttributionSdk* sdk);
    static IAnalyticsSdk* AnalyticsSdk();
    static IAttributionSdk* AttributionSdk();
};

} // namespace Morvane::Template
