/*
 * Records attribution calls as JSON lines: each method builds an object with AnalyticsLine, adds
 * its own members and appends the text to one CappedLogFile. Initialize also hands out a device id
 * kept in the data folder's preferences. The other methods do not check that Initialize ran, so
 * they log before it too.
 */
#include "platform/analytics/DesktopSingular.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Guid.h"

namespace Morvane::Platform {

DesktopSingular::DesktopSingular(const std::filesystem::path& folder)
    : _file(folder / "singular.log", LocalAnalyticsLog::LimitBytes)
{
}

void DesktopSingular::Initialize(const Template::SingularSdkSettings&, Template::Callback<void(std::string)> onDeviceId)
{
    _initialized = true;
    _file.Append(AnalyticsLine("tracking", "start").ToText());
    // Stays empty without a data folder, and then onDeviceId is not called. Otherwise the saved id
    // is reused, or a new one is stored and saved before the callback receives it, so later runs
    // report the same id.
    std::string deviceId;
    if (Engine::DataFolder::HasCurrent()) {
        Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
        deviceId = preferences.GetString(DeviceIdKey);
        if (deviceId.empty()) {
            deviceId = Engine::Guid::New().ToString();
            preferences.SetString(DeviceIdKey, deviceId);
            preferences.Save();
        }
    }
    if (!deviceId.empty() && onDeviceId)
        onDeviceId(deviceId);
}

void DesktopSingular::SetCustomUserId(std::string_view userId)
{
    _file.Append(AnalyticsLine("userId", userId).ToText());
}

void DesktopSingular::UnsetCustomUserId()
{
    // An empty id in the log marks the unset.
    _file.Append(AnalyticsLine("userId", "").ToText());
}

void DesktopSingular::Event(std::string_view name, const Template::AnalyticsAttributes& attributes)
{
    Engine::JsonValue line = AnalyticsLine("event", name);
    line.Set("attributes", AnalyticsAttributesToJson(attributes));
    _file.Append(line.ToText());
}

void DesktopSingular::AdRevenue(const Template::SingularAdRevenue& revenue)
{
    Engine::JsonValue line = AnalyticsLine("adRevenue", revenue.Platform);
    line.Set("currency", revenue.Currency);
    line.Set("revenue", revenue.Revenue);
    line.Set("adUnitId", revenue.AdUnitId);
    line.Set("network", revenue.NetworkName);
    line.Set("format", revenue.AdFormat);
    line.Set("placement", revenue.Placement);
    _file.Append(line.ToText());
}

} // namespace Morvane::Platform
