/*
 * Writes each vibration call to a log held through a shared_ptr, as a "vibration" line that says
 * "play" or "cancel"; the pointer must not be null, since both methods dereference it without a
 * check.
 */
#include "platform/haptics/DesktopVibration.h"

#include "platform/analytics/LocalAnalyticsLog.h"

namespace Morvane::Platform {

DesktopVibration::DesktopVibration(std::shared_ptr<CappedLogFile> file)
    : _file(std::move(file))
{
}

void DesktopVibration::Vibrate(int32_t durationMs, int32_t amplitude)
{
    Engine::JsonValue line = AnalyticsLine("vibration", "play");
    line.Set("durationMs", durationMs);
    line.Set("amplitude", amplitude);
    _file->Append(line.ToText());
}

void DesktopVibration::Cancel()
{
    _file->Append(AnalyticsLine("vibration", "cancel").ToText());
}

} // namespace Morvane::Platform
