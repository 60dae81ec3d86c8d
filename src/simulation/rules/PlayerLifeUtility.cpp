/*
 * Rolls whether a hit on the lives is evaded and takes damage from the shared shield and lives.
 * The two steps are separate: callers roll first and apply the damage only when the roll fails.
 */
#include "simulation/rules/PlayerLifeUtility.h"

#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

bool PlayerLifeUtility::RollRelicEvasion(Frame& frame, int32_t lane)
{
    const auto& g = Globals(frame);
    const Fixed chance = lane >= 0 && lane < 4 ? g.RelicEvasionChance[size_t(lane)]
                                               : Lockstep::Max(g.RelicEvasionChance[0], g.RelicEvasionChance[1]);
    if (chance.Raw < 1)
        return false;
    // The roll's raw value lies in 0..65535. A chance of 0.25 is raw 16384, so rolls of 0 to 16383
    // evade.
    const Fixed roll = Fixed::FromRaw(int64_t(frame.Random().NextUInt32() >> 16));
    return chance > roll;
}

bool PlayerLifeUtility::ApplyLifeDamage(Frame& frame, int32_t damage)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    if (config.IsBalanceTestMode || config.IsIdleMode || damage < 1 || g.IsMatchEnded != 0)
        return false;
    FrameEvents events(frame);
    int32_t amount = damage;
    // The shield absorbs first: 5 damage against a shield of 3 leaves a shield of 0 and takes 2
    // lives.
    if (g.CurrentShield > 0) {
        const int32_t taken = std::min(g.CurrentShield, amount);
        g.CurrentShield -= taken;
        amount -= taken;
        if (amount == 0) {
            events.LifeChangedEvent(g.CurrentLife, g.CurrentShield, g.MaxLife);
            return false;
        }
    }
    if (g.CurrentLife <= 0)
        return false;
    g.CurrentLife = std::max(g.CurrentLife - amount, 0);
    events.LifeChangedEvent(g.CurrentLife, g.CurrentShield, g.MaxLife);
    if (g.CurrentLife == 0) {
        g.SpawnActive = false;
        g.WaveActive = false;
        // Once this is set, later hits return at the top, so the defeat events below are raised
        // only once.
        PlayerResourceMutation::MarkMatchEnded(frame);
        events.LifeDepletedEvent(g.MaxLife);
        events.StageClearEvent(g.CurrentStage, false);
    }
    return true;
}
