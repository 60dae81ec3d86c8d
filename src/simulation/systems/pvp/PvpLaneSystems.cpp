/*
 * Runs the PvP lanes from spawning to the final ranking, with the per-lane state kept in the match
 * globals and indexed by lane. Spawned enemies walk toward their lane's goal, and those that reach
 * it are turned into lane damage. Lanes whose lives are used up are placed from the bottom, and
 * lanes that clear the last wave are placed from the top. PvpLaneRank ties these steps together: 0
 * means the lane still competes, and once it is set the lane gets no more spawns and is left out
 * of later rankings. Ending the match places the remaining lanes and sets PvpMatchEnded, which
 * stops the life and rank updates.
 */
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/PvpLaneBossTracker.h"
#include "simulation/rules/PvpLaneLifeUtility.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/enemies/EnemyMovementSystem.h"
#include "simulation/systems/pvp/PvpEnemyMovementSystem.h"
#include "simulation/systems/pvp/PvpEnemySpawnSystem.h"
#include "simulation/systems/pvp/PvpLaneLifeSystem.h"
#include "simulation/systems/pvp/PvpRankSystem.h"
#include "simulation/systems/waves/EnemySpawnSystem.h"
#include "simulation/systems/waves/WaveSystem.h"

#include <algorithm>

namespace {

bool IsLane(int32_t lane)
{
    return lane >= 0 && lane < 4;
}

/// The lane's k-th waypoint, when the settings have it.
const FixedVector2* LaneWaypoint(const RuntimeConfig& config, int32_t lane, int32_t k)
{
    // The waypoints of all lanes lie in one list, lane after lane: with 5 per lane, waypoint 1 of
    // lane 2 is at 2 * 5 + 1 = 11. Callers must keep k below PvpWaypointCount, since a larger k
    // would land in the next lane's points.
    const int64_t at = int64_t(lane) * config.PvpWaypointCount + k;
    if (lane < 0 || k < 0 || at < 0 || at >= int64_t(config.PvpLaneWaypoints.size()))
        return nullptr;
    return &config.PvpLaneWaypoints[size_t(at)];
}

/// Calls `settle(start, end)` for each run of `lanes`, sorted by lives, whose lanes have the same lives.
template <typename Settle>
void ForEachEqualLifeRun(const MatchGlobals& g, const PvpRankResolver::Lanes& lanes, int32_t count, Settle&& settle)
{
    // Both ends of a run are inclusive: lives 2, 2, 5 give settle(0, 1) and then settle(2, 2).
    // Equal lives must be adjacent, or one tie would be split into several runs.
    for (int32_t start = 0; start < count;) {
        const int32_t life = g.PvpLaneLife[size_t(lanes[size_t(start)])];
        int32_t end = start;
        while (end + 1 < count && g.PvpLaneLife[size_t(lanes[size_t(end + 1)])] == life)
            ++end;
        settle(start, end);
        start = end + 1;
    }
}

} // namespace

Fixed PvpEnemyHpBonusUtility::Apply(const Frame& frame, int32_t lane, Fixed baseHp)
{
    if (!frame.Config<RuntimeConfig>().IsPvpMode || !IsLane(lane))
        return baseHp;
    const Fixed bonus = Globals(frame).PvpLaneEnemyHpBonus[size_t(lane)];
    if (bonus.Raw < 1)
        return baseHp;
    // The bonus is a share of the whole-number part of the health: 0.5 on 100.8 gives 100.8 + 0.5
    // * 100 = 150.8.
    return baseHp + bonus * baseHp.FloorToInt();
}

void PvpEnemySpawnSystem::TryResetWavePlan(Frame& frame)
{
    auto& g = Globals(frame);
    // The reset happens once per wave; repeating it each tick would put the spawned count back to
    // 0 and the lane would never finish.
    if (g.PvpSpawnPlanWave == g.CurrentWave)
        return;
    g.PvpSpawnPlanWave = g.CurrentWave;
    for (size_t lane = 0; lane < LANE_ARRAY_LENGTH; ++lane) {
        g.PvpLaneSpawnedCount[lane] = 0;
        // The extra count is copied for the whole wave, so extras added while it runs first count
        // when a later wave resets the plan.
        g.PvpLaneWaveExtraCount[lane] = g.PvpLaneExtraEnemyCount[lane];
        g.PvpLaneNextSpawnTime[lane] = Fixed::Zero();
    }
}

void PvpEnemySpawnSystem::SpawnNormal(Frame& frame, const EnemySpawnConfig& spawnConfig, int32_t lane)
{
    const auto& config = frame.Config<RuntimeConfig>();
    // The cast turns a negative lane into a huge index, so this one test rejects both ends of the
    // range.
    if (size_t(lane) >= config.PvpLaneSpawns.size())
        return;
    // Works on a copy, because the row belongs to the config and the health bonus differs from
    // lane to lane.
    EnemySpawnConfig row = spawnConfig;
    row.EnemyHp = PvpEnemyHpBonusUtility::Apply(frame, lane, spawnConfig.EnemyHp);
    EnemySpawnSystem::CreateEnemyEntity(frame, row, lane, config.PvpLaneSpawns[size_t(lane)]);
}

void PvpEnemySpawnSystem::SpawnExtra(Frame& frame, const EnemySpawnConfig& spawnConfig, int32_t lane)
{
    const auto& config = frame.Config<RuntimeConfig>();
    if (size_t(lane) >= config.PvpLaneSpawns.size())
        return;
    EnemySpawnConfig row = spawnConfig;
    const int32_t extraIndex = Globals(frame).PvpLaneExtraEnemyIndex[size_t(lane)];
    // An index of 0 keeps the wave's own enemy index. The health is based on the wave's row either
    // way.
    if (extraIndex != 0)
        row.EnemyIndex = extraIndex;
    row.EnemyHp = PvpEnemyHpBonusUtility::Apply(frame, lane, spawnConfig.EnemyHp);
    // An extra enemy carries no gold, magic stone, boss flag or skills, even when the wave's row
    // has them. Without the boss flag it also skips the boss accounting in ReachGoal.
    row.EnemyGold = 0;
    row.MagicStone = 0;
    row.IsBoss = false;
    row.RandomSpawn = false;
    row.EnemySkills.clear();
    EnemySpawnSystem::CreateEnemyEntity(frame, row, lane, config.PvpLaneSpawns[size_t(lane)]);
}

void PvpEnemySpawnSystem::ScheduleNext(Frame& frame, int32_t lane, Fixed usableTime, int32_t remainCount)
{
    if (remainCount < 1)
        return;
    auto& g = Globals(frame);
    const Fixed left = usableTime - g.WaveElapsed;
    // Dividing by one more than the enemies still to come leaves a gap after the last one. With 27
    // s usable and 9 enemies, the first at 0 s leaves 8, so the next is due at 27 / 9 = 3 s, then
    // at 3 + 24 / 8 = 6 s, and the last at 24 s. Working from the current time spreads a late
    // spawn's delay over the rest. With no time left the due time is usableTime, where Update
    // stops spawning.
    g.PvpLaneNextSpawnTime[size_t(lane)] = left.Raw >= 1 ? g.WaveElapsed + left / int64_t(remainCount + 1) : usableTime;
}

void PvpEnemySpawnSystem::TrySpawnLane(
    Frame& frame, const EnemySpawnConfig& spawnConfig, int32_t lane, Fixed usableTime)
{
    auto& g = Globals(frame);
    const size_t l = size_t(lane);
    const int64_t total = int64_t(spawnConfig.EnemyCount) + g.PvpLaneWaveExtraCount[l];
    // A call spawns at most one enemy for the lane.
    if (g.PvpLaneSpawnedCount[l] >= total || g.WaveElapsed < g.PvpLaneNextSpawnTime[l])
        return;
    // The extras come after the wave's own enemies: with 10 enemies and 2 extras, counts 0 to 9
    // spawn normal ones, 10 and 11 extras.
    if (g.PvpLaneSpawnedCount[l] < spawnConfig.EnemyCount)
        SpawnNormal(frame, spawnConfig, lane);
    else
        SpawnExtra(frame, spawnConfig, lane);
    auto& after = Globals(frame);
    // The count goes up before the next time is set, so that ScheduleNext gets the number still to
    // come without the enemy just made.
    ++after.PvpLaneSpawnedCount[l];
    ScheduleNext(frame, lane, usableTime, int32_t(total - after.PvpLaneSpawnedCount[l]));
}

void PvpEnemySpawnSystem::Update(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    const auto& g = Globals(frame);
    const EnemySpawnConfig* row = WaveSystem::GetSpawnRow(config, g.CurrentWave);
    if (row == nullptr || config.PvpLaneSpawns.empty() || config.PvpLaneWaypoints.empty())
        return;
    // The plan is reset before the checks on spawn state, so a new wave's counts are ready even if
    // spawning has not begun.
    TryResetWavePlan(frame);
    const Fixed usableTime = g.CurrentWaveTime - SpawnStopBeforeEnd;
    if (!g.SpawnActive || g.WaveElapsed >= usableTime)
        return;
    // A configured lane count above LANE_ARRAY_LENGTH is cut, which bounds the per-lane indexing
    // in TrySpawnLane.
    const int32_t lanes = std::min(config.PvpLaneCount, LANE_ARRAY_LENGTH);
    for (int32_t lane = 0; lane < lanes; ++lane)
        if (Globals(frame).PvpLaneRank[size_t(lane)] == 0)
            TrySpawnLane(frame, *row, lane, usableTime);
}

Fixed PvpEnemyMovementSystem::GetLaneSlowRate(const Frame& frame, int32_t lane)
{
    if (!IsLane(lane))
        return Fixed::Zero();
    const auto& g = Globals(frame);
    // RelicSlowRate is filled from the relic command. The two rates simply add up: 0.2 and 0.1
    // give 0.3.
    return g.RelicSlowRate[size_t(lane)] + g.PlayerSlowRate[size_t(lane)];
}

void PvpEnemyMovementSystem::ReachGoal(Frame& frame, EntityHandle entity)
{
    auto* enemy = frame.TryGet<EnemyComponent>(entity);
    if (enemy == nullptr || enemy->State == uint8_t(EnemyState::Dead))
        return;
    // Marking the enemy dead first makes a second call for it return above, so it costs lives and
    // lowers the counts only once.
    enemy->State = uint8_t(EnemyState::Dead);
    auto& g = Globals(frame);
    const int32_t lane = enemy->PlayerIndex;
    g.ActiveEnemyCount = std::max(g.ActiveEnemyCount - 1, 0);
    if (enemy->IsBoss) {
        g.ActiveBossCount = std::max(g.ActiveBossCount - 1, 0);
        PvpLaneBossTracker::OnBossEscaped(frame, lane);
    }
    // These values are read out before the lane takes damage, so the calls below do not need the
    // component pointer any more.
    const int32_t damage = enemy->Damage;
    const int32_t enemyIndex = enemy->EnemyIndex;
    PvpLaneLifeUtility::ApplyLaneDamage(frame, lane, damage);
    FrameEvents(frame).EnemyReachedGoalEvent(entity, enemyIndex, lane);
    frame.Destroy(entity);
}

void PvpEnemyMovementSystem::Update(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, EnemyComponent& enemy) {
        auto* transform = frame.TryGet<Transform2D>(entity);
        if (transform == nullptr)
            return;
        // Stunned and spawning enemies only run their own timer; they neither move nor reach the
        // UpdateSlowTimer call below.
        switch (EnemyState(enemy.State)) {
        case EnemyState::Stunned:
            EnemyMovementSystem::UpdateStunTimer(frame, entity, enemy, dt);
            return;
        case EnemyState::Spawning:
            EnemyMovementSystem::UpdateSpawnTimer(enemy, dt);
            return;
        case EnemyState::Moving:
            break;
        default:
            return;
        }
        EnemyMovementSystem::UpdateSlowTimer(frame, entity, enemy, dt);
        const int32_t lane = enemy.PlayerIndex;
        const int32_t count = config.PvpWaypointCount;
        if (lane < 0 || lane >= config.PvpLaneCount || config.PvpLaneWaypoints.empty() || count < 1)
            return;
        const Fixed laneSlow = GetLaneSlowRate(frame, lane);
        // Enemies of other movement types ignore the path between and head straight for the lane's
        // last waypoint.
        if (enemy.MovementType != uint8_t(EnemyMovementType::Waypoint)) {
            const FixedVector2* goal = LaneWaypoint(config, lane, count - 1);
            if (goal == nullptr)
                return;
            const Fixed distanceSqr = FixedVector2::DistanceSquared(transform->Position, *goal);
            // Holding is tried before the arrival test; when it succeeds, neither the arrival nor
            // the step below happens in this tick.
            if (EnemyMovementSystem::TryHoldBeforeGoal(frame, entity, distanceSqr))
                return;
            // The threshold is compared with a squared distance, so 0.01 means within 0.1 units of
            // the goal.
            if (distanceSqr < WaypointThreshold)
                ReachGoal(frame, entity);
            else
                EnemyMovementSystem::StepToward(*transform, enemy, *goal, laneSlow, dt);
            return;
        }
        const int32_t k = enemy.CurrentWaypoint;
        if (k >= count) {
            ReachGoal(frame, entity);
            return;
        }
        // A negative index heads for the first waypoint.
        const int32_t target = std::max(k, 0);
        const FixedVector2* point = LaneWaypoint(config, lane, target);
        if (point == nullptr)
            return;
        const bool last = target == count - 1;
        const Fixed distanceSqr = FixedVector2::DistanceSquared(transform->Position, *point);
        if (last && EnemyMovementSystem::TryHoldBeforeGoal(frame, entity, distanceSqr))
            return;
        if (distanceSqr < WaypointThreshold) {
            // Snapping to the point makes the next leg start exactly on the path; the first step
            // along it follows on the next tick.
            transform->Position = *point;
            if (last)
                ReachGoal(frame, entity);
            else
                enemy.CurrentWaypoint = k + 1;
            return;
        }
        EnemyMovementSystem::StepToward(*transform, enemy, *point, laneSlow, dt);
    });
}

void PvpLaneLifeSystem::OnInit(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    // A configured maximum of zero or less falls back to 10, since a lane starting with no lives
    // would be eliminated by the first Update.
    const int32_t max = config.PvpMaxLife > 0 ? config.PvpMaxLife : FALLBACK_LIFE;
    for (int32_t lane = 0; lane < 4; ++lane) {
        const size_t l = size_t(lane);
        g.PvpLaneMaxLife[l] = max;
        g.PvpLaneLife[l] = max;
        g.PvpLaneShield[l] = 0;
        g.PvpLaneDead[l] = 0;
        g.PvpLaneRank[l] = 0;
        g.PvpLaneDeathWave[l] = 0;
        g.PvpLaneBossCount[l] = 0;
        g.PvpLaneBossAppeared[l] = 0;
        g.PvpLaneBossEscaped[l] = 0;
        FrameEvents(frame).PvpLaneLifeChangedEvent(lane, max, max, 0);
    }
    g.PvpDeathCount = 0;
    g.PvpMatchEnded = 0;
}

void PvpLaneLifeSystem::Update(Frame& frame)
{
    auto& g = Globals(frame);
    if (g.PvpMatchEnded != 0)
        return;
    PvpRankResolver::Lanes dying {};
    int32_t count = 0;
    // Lanes that run out in the same tick are collected first and ranked as one group, so the
    // result does not depend on lane order.
    for (int32_t lane = 0; lane < 4; ++lane)
        if (g.PvpLaneRank[size_t(lane)] == 0 && g.PvpLaneLife[size_t(lane)] <= 0)
            dying[size_t(count++)] = lane;
    if (count == 0)
        return;
    PvpRankResolver::SettleGroupFromBottom(frame, dying, count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t lane = dying[size_t(i)];
        auto& now = Globals(frame);
        now.PvpLaneDead[size_t(lane)] = 1;
        now.PvpLaneDeathWave[size_t(lane)] = now.CurrentWave;
        FrameEvents(frame).PvpLaneDeadEvent(lane, now.PvpLaneRank[size_t(lane)]);
        PvpLaneLifeUtility::ClearLaneEnemies(frame, lane);
    }
    // Added only after the ranking, because SettleGroupFromBottom needs the number of earlier
    // deaths without this group.
    Globals(frame).PvpDeathCount += count;
}

void PvpRankResolver::CountSettled(const Frame& frame, int32_t& top, int32_t& bottom, int32_t& unsettled)
{
    const auto& g = Globals(frame);
    top = bottom = unsettled = 0;
    for (size_t lane = 0; lane < LANE_COUNT; ++lane) {
        // An unranked lane is unsettled whatever its lives. Among ranked lanes the dead flag
        // separates those placed from the bottom from those placed from the top, so the three
        // counts add up to LANE_COUNT.
        if (g.PvpLaneRank[lane] == 0)
            ++unsettled;
        else if (g.PvpLaneDead[lane] != 0)
            ++bottom;
        else
            ++top;
    }
}

int32_t PvpRankResolver::CollectUnsettledLanes(const Frame& frame, Lanes& lanes)
{
    int32_t count = 0;
    for (int32_t lane = 0; lane < LANE_COUNT; ++lane)
        if (Globals(frame).PvpLaneRank[size_t(lane)] == 0)
            lanes[size_t(count++)] = lane;
    return count;
}

void PvpRankResolver::SortLanesByLife(const Frame& frame, Lanes& lanes, int32_t count, bool bestFirst)
{
    const auto& g = Globals(frame);
    for (int32_t i = 1; i < count; ++i) {
        const int32_t lane = lanes[size_t(i)];
        const int32_t life = g.PvpLaneLife[size_t(lane)];
        int32_t j = i - 1;
        while (j >= 0) {
            const int32_t other = g.PvpLaneLife[size_t(lanes[size_t(j)])];
            // Stopping at equal lives keeps tied lanes in their given order: lanes 0, 1, 2 with
            // lives 3, 7, 3 come out as 1, 0, 2 with bestFirst.
            if (bestFirst ? other >= life : other <= life)
                break;
            lanes[size_t(j + 1)] = lanes[size_t(j)];
            --j;
        }
        lanes[size_t(j + 1)] = lane;
    }
}

void PvpRankResolver::SettleGroupFromBottom(Frame& frame, Lanes& lanes, int32_t count)
{
    const int32_t deaths = Globals(frame).PvpDeathCount;
    SortLanesByLife(frame, lanes, count, false);
    auto& g = Globals(frame);
    ForEachEqualLifeRun(g, lanes, count, [&](int32_t start, int32_t end) {
        // The fewest lives come first, so the end of a run gives the better place of a tie. A lone
        // first death gets 4 - (0 + 0) = 4; after 1 earlier death, two tied lanes have end 1 and
        // both get 4 - (1 + 1) = 2.
        const int32_t rank = std::max(4 - (end + deaths), 1);
        for (int32_t i = start; i <= end; ++i)
            g.PvpLaneRank[size_t(lanes[size_t(i)])] = uint8_t(rank);
    });
}

void PvpRankResolver::SettleGroupFromTop(Frame& frame, Lanes& lanes, int32_t count, bool fireClearedEvent)
{
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t unsettled = 0;
    // Counted before this group's ranks are written; otherwise the group would be included in top.
    CountSettled(frame, top, bottom, unsettled);
    SortLanesByLife(frame, lanes, count, true);
    ForEachEqualLifeRun(Globals(frame), lanes, count, [&](int32_t start, int32_t end) {
        // With 1 lane already placed from the top, two tied lanes at start 0 both get 0 + 1 + 1 =
        // 2, and the next one at start 2 gets 4.
        const int32_t rank = start + 1 + top;
        for (int32_t i = start; i <= end; ++i) {
            const int32_t lane = lanes[size_t(i)];
            Globals(frame).PvpLaneRank[size_t(lane)] = uint8_t(rank);
            if (fireClearedEvent)
                FrameEvents(frame).PvpLaneClearedEvent(lane, rank);
        }
    });
}

bool PvpRankResolver::IsFinalWaveBoss(const Frame& frame)
{
    // Looks at the row of the last wave, not of the current one; a missing row counts as no boss.
    const auto* row = WaveSystem::GetSpawnRow(frame.Config<RuntimeConfig>(), Globals(frame).MaxWave);
    return row != nullptr && row->IsBoss;
}

void PvpRankResolver::EndMatch(Frame& frame)
{
    if (Globals(frame).PvpMatchEnded != 0)
        return;
    Lanes lanes {};
    const int32_t count = CollectUnsettledLanes(frame, lanes);
    // The lanes still competing are placed by remaining lives, below those that cleared the wave,
    // and get no cleared event.
    SettleGroupFromTop(frame, lanes, count, false);
    auto& g = Globals(frame);
    g.PvpMatchEnded = 1;
    g.SpawnActive = false;
    PlayerResourceMutation::MarkMatchEnded(frame);
    // When several lanes share first place, the lowest lane number is reported; -1 stands for no
    // lane with rank 1.
    int32_t winner = -1;
    for (int32_t lane = 0; lane < LANE_COUNT && winner < 0; ++lane)
        if (g.PvpLaneRank[size_t(lane)] == 1)
            winner = lane;
    FrameEvents(frame).PvpMatchEndEvent(winner);
}

void PvpRankSystem::Update(Frame& frame)
{
    if (Globals(frame).PvpMatchEnded != 0)
        return;
    const auto& g = Globals(frame);
    if (g.CurrentWave >= g.MaxWave && g.WaveActive) {
        PvpRankResolver::Lanes cleared {};
        int32_t count = 0;
        const bool bossWave = PvpRankResolver::IsFinalWaveBoss(frame);
        // These 3 seconds must match SpawnStopBeforeEnd: spawning has ended by then, so an empty
        // lane is really beaten and not just between two spawns.
        const bool windowOver = g.CurrentWaveTime - g.WaveElapsed <= Fixed::FromInt(3);
        for (int32_t lane = 0; lane < 4; ++lane) {
            const size_t l = size_t(lane);
            if (g.PvpLaneRank[l] != 0)
                continue;
            bool clear = false;
            if (bossWave) {
                // The boss must have appeared, because a boss count of 0 before its arrival would
                // otherwise look like a win.
                clear = g.PvpLaneBossAppeared[l] != 0 && g.PvpLaneBossEscaped[l] == 0 && g.PvpLaneBossCount[l] <= 0;
            } else if (windowOver) {
                bool anyAlive = false;
                frame.ForEach<EnemyComponent>([&](EntityHandle, const EnemyComponent& enemy) {
                    anyAlive = anyAlive || (enemy.PlayerIndex == lane && enemy.State != uint8_t(EnemyState::Dead));
                });
                clear = !anyAlive;
            }
            if (clear)
                cleared[size_t(count++)] = lane;
        }
        if (count > 0) {
            PvpRankResolver::SettleGroupFromTop(frame, cleared, count, true);
            for (int32_t i = 0; i < count; ++i)
                PvpLaneLifeUtility::ClearLaneEnemies(frame, cleared[size_t(i)]);
        }
    }
    const auto& after = Globals(frame);
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t unsettled = 0;
    PvpRankResolver::CountSettled(frame, top, bottom, unsettled);
    // The counts are taken after the ranking above, so the match can end in the same tick. One
    // unsettled lane is enough to finish: after three eliminations, EndMatch gives the survivor
    // rank 1.
    if ((after.CurrentWave >= after.MaxWave && !after.WaveActive && !after.CountdownActive) || unsettled <= 1)
        PvpRankResolver::EndMatch(frame);
}
