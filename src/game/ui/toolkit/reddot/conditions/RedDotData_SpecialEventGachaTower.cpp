/*
 * Reads the step tower's state from the event service and picks the condition by `_mode`. Currency
 * changes re-evaluate the node as well, since the draw condition depends on a balance.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventGachaTower.h"

#include "game/services/events/ISpecialEventService.h"
#include "game/ui/events/specialevent/SpecialEventGachaStepTowerState.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventGachaTower);

bool RedDotData_SpecialEventGachaTower::IsHit()
{
    const auto service = ActiveService();
    if (!service)
        return false;
    const auto state = service->GetModuleState<SpecialEventGachaStepTowerState>(SpecialEventModuleKeys::Gacha);
    // Kept as a lambda so that the balance is looked up only in the modes that need it, and not
    // while a final claim is pending.
    const auto canDraw = [&] {
        return !state.IsFinalClaimPending && Holds(service->GetGachaCurrencyIdx(), service->GetGachaDrawCost());
    };
    switch (_mode) {
    case ESpecialEventGachaTowerRedDotMode::FinalReward:
        return state.IsFinalClaimPending;
    case ESpecialEventGachaTowerRedDotMode::Both:
        return state.IsFinalClaimPending || canDraw();
    case ESpecialEventGachaTowerRedDotMode::Summon:
        return canDraw();
    }
    // Reached only if `_mode` holds a value outside the enum.
    return false;
}

} // namespace Morvane::Template
