/*
 * Takes hits on a PvP lane's shield and lives, and empties a lane of its enemies. The two methods
 * are independent: clearing leaves lives and shield alone and lowers the enemy and boss counters
 * for each enemy it removes.
 */
#include "simulation/rules/PvpLaneLifeUtility.h"

#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PvpLaneBossTracker.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

void PvpLaneLifeUtility::ApplyLaneDamage(Frame& frame, int32_t lane, int32_t damage)
{
    if (lane < 0 || lane > 3 || damage < 1 || PvpMatchUtility::IsLaneSettled(frame, lane))
        return;
    auto& g = Globals(frame);
    const size_t l = size_t(lane);
    // With shield 5, life 10 and damage 8, the shield absorbs 5 and ends at 0, and life drops by 3
    // to 7. A negative shield absorbs nothing.
    const int32_t absorbed = std::min(std::max(g.PvpLaneShield[l], 0), damage);
    g.PvpLaneShield[l] -= absorbed;
    g.PvpLaneLife[l] = std::max(g.PvpLaneLife[l] - (damage - absorbed), 0);
    FrameEvents(frame).PvpLaneLifeChangedEvent(lane, g.PvpLaneLife[l], g.PvpLaneMaxLife[l], g.PvpLaneShield[l]);
}

void PvpLaneLifeUtility::ClearLaneEnemies(Frame& frame, int32_t lane)
{
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, EnemyComponent& enemy) {
        if (enemy.PlayerIndex != lane || enemy.State == uint8_t(EnemyState::Dead))
            return;
        // Marked Dead along with the counter updates, so another pass that meets this entity skips
        // it instead of counting it out twice.
        enemy.State = uint8_t(EnemyState::Dead);
        auto& g = Globals(frame);
        g.ActiveEnemyCount = std::max(g.ActiveEnemyCount - 1, 0);
        if (enemy.IsBoss) {
            g.ActiveBossCount = std::max(g.ActiveBossCount - 1, 0);
            PvpLaneBossTracker::OnBossDespawned(frame, lane);
        }
        FrameEvents(frame).EnemyReachedGoalEvent(entity, enemy.EnemyIndex, lane);
        frame.Destroy(entity);
    });
}
