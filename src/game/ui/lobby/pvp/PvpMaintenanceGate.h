#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

template <typename T> class CavrixResponse;

namespace Morvane::Template {

/// The backend's PvP maintenance (answer code 6100) and the check it makes before a match starts.
class PvpMaintenanceGate final {
public:
    static constexpr int CODE_PVP_MAINTENANCE = 6100;
    static constexpr const char* TOAST_KEY_MAINTENANCE = "popup_maintenance_desc";

    static bool IsMaintenance(const CavrixResponse<void>& response);
    /// Shows the maintenance notice for a 6100 answer and says whether it did.
    static bool TryNotifyMaintenance(const CavrixResponse<void>& response);
    static void NotifyMaintenance();
    /// False only when the backend answers 6100; a transport failure or any other answer lets the start go on.
    static Engine::Task<bool> TryStartGameAsync(Engine::CancellationToken cancellation);
};

} // namespace Morvane::Template
