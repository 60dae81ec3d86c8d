#pragma once

#include "game/services/notifications/INotificationSdk.h"

#include <filesystem>
#include <map>

namespace Morvane::Platform {

/// The desktop's notification service: nothing pops up; what is scheduled is kept in DATA/notifications.json (one
/// member per notification id) so that it can be read, and permission is always granted. A disk that refuses the file
/// is logged as a warning; the schedule is written whole with the next change.
class DesktopNotifications final : public Template::INotificationSdk {
public:
    explicit DesktopNotifications(std::filesystem::path file);

    void RegisterChannel(
        const std::string& id, const std::string& name, const std::string& description, int importance) override;
    void Send(const Template::DeviceNotification& notification) override;
    void Cancel(int32_t id) override;
    void CancelAllDisplayed() override { }
    void CancelAllScheduled() override;
    bool HasPermission(const std::string&) const override { return true; }
    void RequestPermission(const std::string&) override { }

    const std::map<int32_t, Template::DeviceNotification>& Scheduled() const { return _scheduled; }

private:
    void Write() const;

    std::filesystem::path _file;
    std::map<int32_t, Template::DeviceNotification> _scheduled;
};

} // namespace Morvane::Platform
