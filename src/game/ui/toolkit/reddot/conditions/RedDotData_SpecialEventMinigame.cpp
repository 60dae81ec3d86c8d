/*
 * Checks that no game is in play, then finds the start cost through the season's minigame group
 * and compares it with the player's balance. A missing season, table or setting leaves the node
 * unlit.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventMinigame.h"

#include "game/services/events/ISpecialEventService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreakerSetting.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/ui/events/specialevent/SpecialEventMinigameRouletteState.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventMinigame);

bool RedDotData_SpecialEventMinigame::IsHit()
{
    const auto service = ActiveService();
    const SpecRow<SpecialEventScheduleData> season = service ? service->ActiveSeason() : nullptr;
    // The season test must come first: it also proves that `service` is set before the module
    // state is read.
    if (!season
        || service->GetModuleState<SpecialEventMinigameRouletteState>(SpecialEventModuleKeys::Minigame).IsPlaying)
        return false;
    const auto specs = specManager();
    const auto settings = specs ? specs->GetSpecData<SpecData_SpecialEventMinigamePumpkinBreakerSetting>() : nullptr;
    const auto setting = settings ? settings->GetSetting(season->MinigameGroupIdx) : nullptr;
    // With a `StartCost` of 5, a boost of 10 asks for 50, while no boost or a multiplier below 2
    // asks for 5. The 64-bit type keeps the product from being computed in `int`.
    const int64_t multiplier = _isBoost && _boostMultiplier >= 2 ? _boostMultiplier : 1;
    return setting && Holds(service->GetMinigameCurrencyIdx(), multiplier * setting->StartCost);
}

} // namespace Morvane::Template
