/*
 * Writes crash reports to a capped log and hands out a push token that stays the same for a data
 * folder. Record stamps each report with the user id last given to SetUserId, which is empty until
 * then. RequestToken reads the preferences first and creates a token only when none is stored.
 */
#include "platform/analytics/DesktopSuites.h"

#include "engine/base/DateTime.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Guid.h"
#include "engine/device/Preferences.h"
#include "engine/reflect/JsonValue.h"

#include <stdexcept>

namespace Morvane::Platform {

DesktopCrashReports::DesktopCrashReports(const std::filesystem::path& folder)
    : _file(folder / "crash-reports.log", LocalAnalyticsLog::LimitBytes)
{
}

void DesktopCrashReports::Record(std::string_view message, std::string_view stackTrace)
{
    Engine::JsonValue line = Engine::JsonValue::Object();
    line.Set("time", Engine::DateTime::DeviceUtcNow().ToUtcSecondsText());
    line.Set("userId", _userId);
    line.Set("message", std::string(message));
    line.Set("stackTrace", std::string(stackTrace));
    _file.Append(line.ToText());
}

std::string DesktopMessaging::RequestToken()
{
    // Without preferences to keep it in, a token would differ on each call, so the request throws
    // instead of making one.
    if (!Engine::DataFolder::HasCurrent())
        throw std::runtime_error("no data folder for the push token");
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    std::string token = preferences.GetString(TokenKey);
    if (token.empty()) {
        token = "desktop-" + Engine::Guid::New().ToCompactString();
        preferences.SetString(TokenKey, token);
        preferences.Save();
    }
    return token;
}

} // namespace Morvane::Platform
