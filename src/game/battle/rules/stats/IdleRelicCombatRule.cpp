#include "game/battle/rules/stats/IdleRelicCombatRule.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

bool IdleRelicCombatRule::IsBossEarlyPhase(float durationSeconds) const
{
    if (durationSeconds <= 0.0f)
        return false;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return false;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    constexpr uint8_t BossPhase = 3;
    return globals.IdlePhase == BossPhase && static_cast<float>(globals.WaveElapsed.ToDouble()) < durationSeconds;
}

} // namespace Morvane::Template
