/*
 * Moves enemies toward their goal each tick and applies the player commands that change how they
 * move. The systems meet in shared state: debuffs write an enemy's state, slow rate and timers,
 * lane slow commands write rates in the match globals, and the movement update reads both. For
 * each enemy that update runs the timers first; only one in the moving state then holds, reaches
 * the goal or takes a step. Reaching the goal is where the enemy counters, the shared lives and
 * the entity itself are settled.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/ApplyDebuffCommand.h"
#include "simulation/commands/SetEnemyMovementTypeCommand.h"
#include "simulation/commands/SpeedModifierCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/EnemySkillLogic.h"
#include "simulation/rules/PlayerLifeUtility.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/EnemySkillComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/PentagramShamanComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/enemies/DebuffSyncSystem.h"
#include "simulation/systems/enemies/EnemyMovementSystem.h"
#include "simulation/systems/enemies/EnemyMovementTypeCommandSystem.h"
#include "simulation/systems/enemies/SpeedModifierSystem.h"

#include <algorithm>

namespace {

bool Is(const EnemyComponent& enemy, EnemyState state)
{
    return enemy.State == uint8_t(state);
}

} // namespace

const std::vector<FixedVector2>& EnemyMovementSystem::PathOf(const Frame& frame, int32_t playerIndex)
{
    const auto& config = frame.Config<RuntimeConfig>();
    return playerIndex != 0 ? config.PathAreaA : config.PathAreaB;
}

// The target must not coincide with the position, because the offset is divided by its length.
// Update keeps to this by stepping only when the squared distance is at least WaypointThreshold.
void EnemyMovementSystem::StepToward(
    Transform2D& transform, const EnemyComponent& enemy, FixedVector2 target, Fixed extraSlow, Fixed dt)
{
    const FixedVector2 d = target - transform.Position;
    // The enemy's own slow and the shared slow add up before the cap, so an enemy keeps at least a
    // tenth of its speed: 0.5 + 0.6 gives 1.1, capped to 0.9, and a MoveSpeed of 2 becomes 0.2.
    const Fixed slow = Lockstep::Min(enemy.SlowRate + extraSlow, MaxSlowRate);
    const Fixed speed = (Fixed::One() - slow) * enemy.MoveSpeed;
    const Fixed length = FixedVector2::Dot(d, d).Sqrt();
    const FixedVector2 direction { d.X / length, d.Y / length };
    transform.Position.X += (direction.X * speed) * dt;
    transform.Position.Y += (direction.Y * speed) * dt;
}

bool EnemyMovementSystem::TryHoldBeforeGoal(Frame& frame, EntityHandle entity, Fixed distanceSqr)
{
    auto* skill = frame.TryGet<EnemySkillComponent>(entity);
    // Both sides are squared distances, and an enemy exactly at the hold distance already holds.
    if (skill == nullptr || distanceSqr > skill->HoldDistanceSqr)
        return false;
    const auto* logic = EnemySkillLogicCatalog::Get(skill->SkillIndex);
    if (logic == nullptr || !logic->HoldsBeforeGoal())
        return false;
    // The flag makes OnHoldStarted run once per channel, although this method returns true again
    // on each later tick the enemy is held.
    if (!skill->IsChanneling) {
        skill->IsChanneling = true;
        logic->OnHoldStarted(*skill);
    }
    return true;
}

void EnemyMovementSystem::ReachGoal(Frame& frame, EntityHandle entity)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto* enemy = frame.TryGet<EnemyComponent>(entity);
    // In dungeon mode arrival has no effect: the enemy stays alive and no life is taken.
    if (config.IsDungeonMode || enemy == nullptr)
        return;
    if (config.IsIdleMode) {
        // Idle mode recycles the enemy: a waypoint walker heads for the first point again, from
        // where it stands.
        enemy->CurrentWaypoint = 0;
        return;
    }
    if (Is(*enemy, EnemyState::Dead))
        return;
    // Marking the enemy dead before anything is counted means a second call for it stops at the
    // check above, so the counters and lives change once per enemy.
    enemy->State = uint8_t(EnemyState::Dead);
    auto& g = Globals(frame);
    g.ActiveEnemyCount = std::max(g.ActiveEnemyCount - 1, 0);
    if (enemy->IsBoss)
        g.ActiveBossCount = std::max(g.ActiveBossCount - 1, 0);
    // Raised before Destroy, while the entity still exists.
    FrameEvents(frame).EnemyReachedGoalEvent(entity, enemy->EnemyIndex, enemy->PlayerIndex);
    if (!config.IsBalanceTestMode && enemy->Damage >= 1) {
        const int32_t damage = enemy->Damage;
        // The evasion roll stands first in the condition, so it is made even when neither shield
        // nor life is left. Moving it behind the other test would change how often it is rolled.
        if (!PlayerLifeUtility::RollRelicEvasion(frame, -1) && (g.CurrentShield > 0 || g.CurrentLife >= 1))
            PlayerLifeUtility::ApplyLifeDamage(frame, damage);
    }
    frame.Destroy(entity);
}

void EnemyMovementSystem::UpdateSlowTimer(Frame& frame, EntityHandle entity, EnemyComponent& enemy, Fixed dt)
{
    // A timer at or below zero means no slow is running. Leaving here keeps the end of a slow from
    // being announced again on every later tick.
    if (enemy.SlowTimer.Raw < 1)
        return;
    enemy.SlowTimer -= dt;
    if (enemy.SlowTimer > Fixed::Zero())
        return;
    enemy.SlowRate = Fixed::Zero();
    enemy.SlowTimer = Fixed::Zero();
    FrameEvents(frame).DebuffAppliedEvent(entity, enemy.PlayerIndex, DebuffSyncSystem::SlowType, {}, {}, {}, 0, 0);
}

// The tick that ends the entrance only switches the state; walking begins with the next update, as
// Update returns after this call.
void EnemyMovementSystem::UpdateSpawnTimer(EnemyComponent& enemy, Fixed dt)
{
    enemy.SpawnTimer -= dt;
    if (enemy.SpawnTimer <= Fixed::Zero())
        enemy.State = uint8_t(EnemyState::Moving);
}

void EnemyMovementSystem::UpdateStunTimer(Frame& frame, EntityHandle entity, EnemyComponent& enemy, Fixed dt)
{
    enemy.StunTimer -= dt;
    if (enemy.StunTimer > Fixed::Zero())
        return;
    enemy.StunTimer = Fixed::Zero();
    // The state must go back to Moving here, since Update does not walk an enemy in any other
    // state.
    enemy.State = uint8_t(EnemyState::Moving);
    FrameEvents(frame).EnemyStunReleasedEvent(entity);
}

void EnemyMovementSystem::Update(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    const auto& g = Globals(frame);
    // Computed once per tick and applied to every walking enemy, whichever slot it belongs to.
    // Rates of 0.2 and 0.1 from the players plus 0.05 from a relic give 0.35.
    const Fixed extraSlow = g.PlayerSlowRate[0] + g.PlayerSlowRate[1] + g.RelicSlowRate[0] + g.RelicSlowRate[1];
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, EnemyComponent& enemy) {
        auto* transform = frame.TryGet<Transform2D>(entity);
        // Shaman entities are passed over entirely, so their spawn, slow and stun timers are not
        // counted here either.
        if (transform == nullptr || frame.Has<PentagramShamanComponent>(entity))
            return;
        if (Is(enemy, EnemyState::Spawning)) {
            UpdateSpawnTimer(enemy, dt);
            return;
        }
        // Runs before the stun check so that a slow keeps expiring while the enemy is stunned.
        UpdateSlowTimer(frame, entity, enemy, dt);
        if (Is(enemy, EnemyState::Stunned)) {
            UpdateStunTimer(frame, entity, enemy, dt);
            return;
        }
        if (!Is(enemy, EnemyState::Moving))
            return;
        const auto& path = PathOf(frame, enemy.PlayerIndex);
        if (path.empty())
            return;
        // Any type other than Waypoint walks straight to the last path point and ignores
        // CurrentWaypoint.
        if (enemy.MovementType != uint8_t(EnemyMovementType::Waypoint)) {
            const FixedVector2 goal = path.back();
            const Fixed distanceSqr = FixedVector2::DistanceSquared(transform->Position, goal);
            // The hold test comes before the arrival test; otherwise a skilled enemy close to the
            // goal could take lives instead of channelling.
            if (TryHoldBeforeGoal(frame, entity, distanceSqr))
                return;
            // The threshold is compared with a squared distance, so 0.01 means arrival within 0.1
            // units.
            if (distanceSqr < WaypointThreshold)
                ReachGoal(frame, entity);
            else
                StepToward(*transform, enemy, goal, extraSlow, dt);
            return;
        }
        const int32_t k = std::max(enemy.CurrentWaypoint, 0);
        // An index at or past the end counts as a finished path, which also keeps the lookup below
        // within bounds.
        if (size_t(k) >= path.size()) {
            ReachGoal(frame, entity);
            return;
        }
        const bool last = size_t(k) + 1 == path.size();
        const Fixed distanceSqr = FixedVector2::DistanceSquared(transform->Position, path[size_t(k)]);
        // Only the last leg can be held; intermediate waypoints are passed even within the hold
        // distance.
        if (last && TryHoldBeforeGoal(frame, entity, distanceSqr))
            return;
        if (distanceSqr < WaypointThreshold) {
            // Snapping to the point starts the next leg exactly on the path, so the leftover
            // distance does not build up from waypoint to waypoint.
            transform->Position = path[size_t(k)];
            if (!last)
                enemy.CurrentWaypoint = k + 1;
            else
                ReachGoal(frame, entity);
            // ReachGoal may have destroyed the entity, so nothing may touch it afterwards in this
            // tick.
            return;
        }
        StepToward(*transform, enemy, path[size_t(k)], extraSlow, dt);
    });
}

bool EnemyMovementTypeCommandSystem::TryGetLaneEndPoint(
    const RuntimeConfig& config, int32_t lane, FixedVector2& endPoint)
{
    if (config.IsPvpMode) {
        if (lane >= 0 && lane < config.PvpLaneCount && !config.PvpLaneWaypoints.empty()
            && config.PvpWaypointCount >= 1) {
            // Lanes lie one after another with PvpWaypointCount points each. With 5 points per
            // lane, lane 1 covers indices 5 to 9 and its end is 5 * 2 - 1 = 9. The 64-bit product
            // cannot overflow.
            const int64_t at = int64_t(config.PvpWaypointCount) * (lane + 1) - 1;
            // The waypoint list comes with the settings; a lane beyond it has no end point.
            if (at < int64_t(config.PvpLaneWaypoints.size())) {
                endPoint = config.PvpLaneWaypoints[size_t(at)];
                return true;
            }
            return false;
        }
    }
    // Also used in PvP mode when the lane is out of range or no lane waypoints are set.
    const auto& path = lane == 0 ? config.PathAreaB : config.PathAreaA;
    if (path.empty())
        return false;
    endPoint = path.back();
    return true;
}

void EnemyMovementTypeCommandSystem::SnapToEndOffset(Frame& frame, EntityHandle target)
{
    auto* transform = frame.TryGet<Transform2D>(target);
    const auto* enemy = frame.TryGet<EnemyComponent>(target);
    FixedVector2 end;
    if (transform == nullptr || enemy == nullptr
        || !TryGetLaneEndPoint(frame.Config<RuntimeConfig>(), enemy->PlayerIndex, end))
        return;
    // Only X is shifted: an end point at (30, 4) places the enemy at (20, 4). Without an end point
    // the enemy stays where it is.
    transform->Position = { end.X + Fixed::FromInt(EndOffsetX), end.Y };
}

void EnemyMovementTypeCommandSystem::Apply(Frame& frame, const SetEnemyMovementTypeCommand& command)
{
    auto* enemy = frame.TryGet<EnemyComponent>(command.Target);
    if (enemy == nullptr)
        return;
    // The type is stored before the snap, so it takes effect even when no end point is found.
    enemy->MovementType = command.MovementType;
    if (command.MovementType == uint8_t(EnemyMovementType::DirectFromEndOffset))
        SnapToEndOffset(frame, command.Target);
}

void EnemyMovementTypeCommandSystem::Update(Frame& frame)
{
    ForEachCommand<SetEnemyMovementTypeCommand>(frame, [&](int32_t, const auto& command) { Apply(frame, command); });
}

void SpeedModifierSystem::Apply(Frame& frame, int32_t sender, const SpeedModifierCommand& command)
{
    const int32_t lane = command.LaneIndex;
    if (lane < 0 || lane >= LANE_COUNT)
        return;
    // The lane's range is checked first. A sender may always set its own lane, but another lane
    // only when its control mode is not human.
    if (lane != sender && PlayerResourceMutation::ReadSlotControlMode(frame, lane) == MODE_HUMAN)
        return;
    // The new rate replaces the lane's old one and is held between 0 and 0.9, so a rate of 0 lifts
    // the slow.
    Globals(frame).PlayerSlowRate[size_t(lane)] = Lockstep::Clamp(command.Rate, Fixed::Zero(), MaxSlowRate);
}

void SpeedModifierSystem::Update(Frame& frame)
{
    ForEachCommand<SpeedModifierCommand>(frame, [&](int32_t p, const auto& command) { Apply(frame, p, command); });
}

void DebuffSyncSystem::ProcessDebuff(Frame& frame, int32_t sender, EntityHandle target, uint8_t debuffType,
    Fixed duration, Fixed value0, Fixed value1, int32_t stack, int32_t maxStack)
{
    auto* enemy = frame.TryGet<EnemyComponent>(target);
    if (enemy == nullptr || Is(*enemy, EnemyState::Dead))
        return;
    if (debuffType == StunType || debuffType == AirborneType) {
        // A stun takes hold only if it outlasts the current one: with 2 left, a stun of 1 changes
        // nothing and one of 3 sets the timer to 3. Durations never add up.
        if (enemy->StunTimer < duration) {
            enemy->StunTimer = duration;
            enemy->State = uint8_t(EnemyState::Stunned);
        }
    } else if (debuffType == SlowType) {
        // value0 is a percentage, so 30 becomes a rate of 0.3. Rate and timer keep their maximum
        // separately: 0.5 with 1 left, hit by 0.3 for 3, becomes 0.5 for 3.
        enemy->SlowRate = Lockstep::Max(enemy->SlowRate, value0 / int64_t(100));
        enemy->SlowTimer = Lockstep::Max(enemy->SlowTimer, duration);
    }
    // Announced for every debuff type on a living enemy, even when a weaker stun or slow left the
    // enemy unchanged.
    FrameEvents(frame).DebuffAppliedEvent(target, sender, debuffType, duration, value0, value1, stack, maxStack);
}

void DebuffSyncSystem::Update(Frame& frame)
{
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        if (const auto* debuff = command->As<ApplyDebuffCommand>()) {
            ProcessDebuff(frame, p, debuff->Target, debuff->DebuffType, debuff->Duration, debuff->Value0,
                debuff->Value1, debuff->Stack, debuff->MaxStack);
        } else if (const auto* batch = command->As<FrameBatchCommand>()) {
            // The loop is bounded by both the declared count and the list's real size, so a count
            // larger than the list cannot read past its end.
            for (int32_t i = 0; i < batch->DebuffCount && size_t(i) < batch->Debuffs.size(); ++i) {
                const auto& e = batch->Debuffs[size_t(i)];
                ProcessDebuff(frame, p, e.Target, e.DebuffType, e.Duration, e.Value0, e.Value1, e.Stack, e.MaxStack);
            }
        }
    }
}
