/*
 * Keeps the scheduled notifications in a map by id and mirrors the whole map to a JSON file after
 * a change. The map starts empty and is not filled from the file, so the first Send of a run
 * writes that one notification alone.
 */
#include "platform/notifications/DesktopNotifications.h"

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/reflect/JsonValue.h"

#include <system_error>

namespace Morvane::Platform {

DesktopNotifications::DesktopNotifications(std::filesystem::path file)
    : _file(std::move(file))
{
}

void DesktopNotifications::RegisterChannel(const std::string&, const std::string&, const std::string&, int)
{
}

void DesktopNotifications::Send(const Template::DeviceNotification& notification)
{
    // Sending an id again replaces its entry: id 7 sent twice leaves one member "7" with the later
    // title, text and time.
    _scheduled.insert_or_assign(notification.Id, notification);
    Write();
}

void DesktopNotifications::Cancel(int32_t id)
{
    // An id that is not scheduled erases nothing, and the file is not rewritten.
    if (_scheduled.erase(id))
        Write();
}

void DesktopNotifications::CancelAllScheduled()
{
    _scheduled.clear();
    Write();
}

void DesktopNotifications::Write() const
{
    Engine::JsonValue all = Engine::JsonValue::Object();
    for (const auto& [id, notification] : _scheduled) {
        Engine::JsonValue entry = Engine::JsonValue::Object();
        entry.Set("title", notification.Title);
        entry.Set("text", notification.Text);
        entry.Set("fireTime", notification.FireTime.ToIsoText());
        entry.Set("channel", notification.ChannelId);
        all.Set(std::to_string(id), std::move(entry));
    }
    try {
        Engine::AtomicFile::Write(_file, all.ToText());
    } catch (const std::system_error& error) {
        // A full or read-only disk: the schedule is kept here and written whole with the next change.
        Engine::Log::Warning("Notifications", "{}", error.what());
    }
}

} // namespace Morvane::Platform
