/*
 * Reads one slot's bounty cooldown from the simulation frame and converts it to float for display.
 */
#include "game/battle/rules/BountyCooldownHelper.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

float BountyCooldownHelper::GetCooldownRemainSeconds(int32_t globalSlot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // Must precede the index below, where the cast would turn -1 into a huge one.
    if (!frame || globalSlot < 0 || globalSlot > 3)
        return 0;
    return static_cast<float>(Globals(*frame).BountyCooldown[static_cast<size_t>(globalSlot)].ToDouble());
}

} // namespace Morvane::Template
