/*
 * Recognises the maintenance code in a backend answer and turns it into a toast, either for an
 * answer the caller already holds or for one it requests itself before a match.
 */
#include "game/ui/lobby/pvp/PvpMaintenanceGate.h"

#include "game/backend/CavrixResponse.h"
#include "game/backend/api/CX.h"
#include "game/ui/lobby/pvp/PvPSeasonEntryGate.h"

namespace Morvane::Template {

bool PvpMaintenanceGate::IsMaintenance(const CavrixResponse<void>& response)
{
    return response.Code == CODE_PVP_MAINTENANCE;
}

bool PvpMaintenanceGate::TryNotifyMaintenance(const CavrixResponse<void>& response)
{
    if (!IsMaintenance(response))
        return false;
    NotifyMaintenance();
    return true;
}

void PvpMaintenanceGate::NotifyMaintenance()
{
    PvPSeasonEntryGate::RequestToast(TOAST_KEY_MAINTENANCE);
}

Engine::Task<bool> PvpMaintenanceGate::TryStartGameAsync(Engine::CancellationToken cancellation)
{
    const CavrixResponse<void> answer = co_await CX::Pvp::PreStart(cancellation);
    // The toast has already been requested when the caller receives false.
    co_return !TryNotifyMaintenance(answer);
}

} // namespace Morvane::Template
