/*
 * Keeps each PvP lane's boss state in MatchGlobals in step with boss events: a spawn raises the
 * lane's count and sets its appeared flag, an escape lowers the count and sets the escaped flag,
 * and a despawn only lowers the count. Outside PvP, or for a lane outside 0..3, calls change
 * nothing.
 */
#include "simulation/rules/PvpLaneBossTracker.h"

#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

bool PvpLaneBossTracker::IsValid(const Frame& frame, int32_t lane)
{
    return frame.Config<RuntimeConfig>().IsPvpMode && lane >= 0 && lane < 4;
}

void PvpLaneBossTracker::OnBossSpawned(Frame& frame, int32_t lane)
{
    if (!IsValid(frame, lane))
        return;
    auto& g = Globals(frame);
    ++g.PvpLaneBossCount[size_t(lane)];
    g.PvpLaneBossAppeared[size_t(lane)] = 1;
}

void PvpLaneBossTracker::OnBossEscaped(Frame& frame, int32_t lane)
{
    if (!IsValid(frame, lane))
        return;
    auto& g = Globals(frame);
    // Report a boss's exit here or through OnBossDespawned, not both, or one boss lowers the count
    // twice, such as from 2 to 0.
    g.PvpLaneBossCount[size_t(lane)] = std::max(g.PvpLaneBossCount[size_t(lane)] - 1, 0);
    g.PvpLaneBossEscaped[size_t(lane)] = 1;
}

void PvpLaneBossTracker::OnBossDespawned(Frame& frame, int32_t lane)
{
    if (!IsValid(frame, lane))
        return;
    auto& g = Globals(frame);
    g.PvpLaneBossCount[size_t(lane)] = std::max(g.PvpLaneBossCount[size_t(lane)] - 1, 0);
}

void PvpLaneBossTracker::ResetWaveBossState(Frame& frame)
{
    if (!frame.Config<RuntimeConfig>().IsPvpMode)
        return;
    auto& g = Globals(frame);
    g.PvpLaneBossAppeared.fill(0);
    g.PvpLaneBossEscaped.fill(0);
}
