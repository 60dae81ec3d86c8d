#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

struct NoticeInfo;

/// Puts the backend's alert notices in front of the player once per run, on the first lobby entry.
class INoticeAlertService {
public:
    virtual Engine::Task<> ShowOnFirstLobbyAsync(Engine::CancellationToken token) = 0;
    /// Keeps the notice from showing again today.
    virtual void HideToday(const NoticeInfo& notice) = 0;

protected:
    ~INoticeAlertService() = default;
};

} // namespace Morvane::Template
