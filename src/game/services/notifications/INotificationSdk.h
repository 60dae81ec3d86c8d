#pragma once

#include "engine/base/DateTime.h"
#include "game/core/patterns/InstalledService.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// One notification as the device's notification service takes it.
struct DeviceNotification {
    int32_t Id = 0;
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string ChannelId;
    Engine::DateTime FireTime; // local
};

/// The device's notification service. Each platform puts its own behind it.
class INotificationSdk : public InstalledService<INotificationSdk> {
public:
    virtual void RegisterChannel(
        const std::string& id, const std::string& name, const std::string& description, int importance)
        = 0;
    /// Replaces a notification of the same id.
    virtual void Send(const DeviceNotification& notification) = 0;
    virtual void Cancel(int32_t id) = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;

protected:
    ~INotificationSdk() = default;
};

} // namespace Morvane::Template
