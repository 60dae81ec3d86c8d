/*
 * Fans one event out to an analytics suite and, when the flag asks for it, to two attribution
 * receivers. Process-wide pointers, filled by the setters, hold the first two receivers, while the
 * third is looked up in the service locator at each send. Receivers are tested one by one, so a
 * missing one does not stop the others. Values are converted to parameters for analytics only; the
 * attribution side gets them in their original types.
 */
#include "game/services/analytics/EventLogSender.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/analytics/IAnalyticsSdk.h"

#include <vector>

namespace Morvane::Template {

namespace {

IAnalyticsSdk*& Analytics()
{
    static IAnalyticsSdk* sdk = nullptr;
    return sdk;
}

IAttributionSdk*& Attribution()
{
    static IAttributionSdk* sdk = nullptr;
    return sdk;
}

/// The shared one-entry table of the single-value form.
AnalyticsAttributes& ParamCache()
{
    static AnalyticsAttributes cache;
    return cache;
}

// Integers widen to 64 bits and floats to double, so no number loses precision; a flag becomes
// text, an enum member its name and an unset value empty text. For example, int32_t 7 goes out as
// int64_t 7.
AnalyticsParameter ToParameter(const std::string& key, const AnalyticsValue& value)
{
    struct Convert {
        AnalyticsParameter::Value operator()(std::monostate) const { return std::string(); }
        AnalyticsParameter::Value operator()(const std::string& text) const { return text; }
        AnalyticsParameter::Value operator()(bool flag) const { return std::string(flag ? "true" : "false"); }
        AnalyticsParameter::Value operator()(int32_t number) const { return int64_t(number); }
        AnalyticsParameter::Value operator()(int64_t number) const { return number; }
        AnalyticsParameter::Value operator()(float number) const { return double(number); }
        AnalyticsParameter::Value operator()(double number) const { return number; }
        AnalyticsParameter::Value operator()(const AnalyticsEnum& member) const { return member.name; }
    };
    return { key, std::visit(Convert {}, value) };
}

void ToSingular(std::string_view name, const AnalyticsAttributes* attributes)
{
    if (const auto singular = GlobalServiceLocator::Instance().Get<ISingularService>())
        singular->TrackEvent(name, attributes);
}

} // namespace

// Stores the pointer without owning it: the object must outlive its use here or be replaced first.
// Null turns this receiver off.
void EventLogSender::SetAnalyticsSdk(IAnalyticsSdk* sdk)
{
    Analytics() = sdk;
}
void EventLogSender::SetAttributionSdk(IAttributionSdk* sdk)
{
    Attribution() = sdk;
}
IAttributionSdk* EventLogSender::AttributionSdk()
{
    return Attribution();
}

IAnalyticsSdk* EventLogSender::AnalyticsSdk()
{
    return Analytics();
}

void EventLogSender::SendLog(std::string_view name, const AnalyticsAttributes* attributes, bool withAirBridge)
{
    // A null table and an empty one both become the event without parameters.
    if (!attributes || attributes->empty()) {
        SendLog(name, std::string_view(), withAirBridge);
        return;
    }
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(attributes->size());
    for (const auto& [key, value] : *attributes)
        parameters.push_back(ToParameter(key, value));
    if (IAnalyticsSdk* sdk = Analytics())
        sdk->LogEvent(name, parameters);
    if (!withAirBridge)
        return;
    if (IAttributionSdk* sdk = Attribution()) {
        // Only the "action" entry is semantic: { action: "3", wave: 3 } splits into semantic {
        // action } and custom { wave }.
        AnalyticsAttributes semantic, custom;
        for (const auto& [key, value] : *attributes) {
            if (key == ActionKey)
                semantic.InsertOrAssign(key, value);
            else
                custom.InsertOrAssign(key, value);
        }
        sdk->TrackCustomEvent(name, semantic, custom);
    }
    ToSingular(name, attributes);
}

void EventLogSender::SendLog(std::string_view name, std::string_view value, bool withAirBridge)
{
    if (value.empty()) {
        if (IAnalyticsSdk* sdk = Analytics())
            sdk->LogEvent(name, {});
        if (withAirBridge) {
            if (IAttributionSdk* sdk = Attribution())
                sdk->TrackCustomEvent(name, {}, {});
            ToSingular(name, nullptr);
        }
        return;
    }
    if (IAnalyticsSdk* sdk = Analytics())
        sdk->LogEvent(name, { { std::string(ActionKey), std::string(value) } });
    if (!withAirBridge)
        return;
    // The table is refilled on each such call, so a receiver must copy what it wants to keep.
    AnalyticsAttributes& cache = ParamCache();
    cache.clear();
    cache.InsertOrAssign(std::string(ActionKey), std::string(value));
    if (IAttributionSdk* sdk = Attribution())
        sdk->TrackCustomEvent(name, cache, {});
    ToSingular(name, &cache);
}

} // namespace Morvane::Template
