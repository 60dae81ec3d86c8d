/*
 * Lets a PvP player spend battle points on effects against another lane, or on a stun in their
 * own. Update first runs down the lane stuns, then sends each command through TryApply, which
 * settles the caster, checks the target, prices the action, applies it through
 * PvpBattlePointEffect, and only then charges and announces it. Use counts, stun times and enemy
 * bonuses are kept per lane in the match globals.
 */
#include "simulation/systems/pvp/PvpBattlePointSystem.h"

#include "simulation/CommandPolling.h"
#include "simulation/commands/PvpBattlePointCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"

namespace {

bool IsLane(int32_t lane)
{
    return lane >= 0 && lane < 4;
}

} // namespace

void PvpBattlePointSystem::TickStunRemain(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    for (Fixed& remain : Globals(frame).PvpLaneStunRemain) {
        if (remain <= Fixed::Zero())
            continue;
        remain -= dt;
        // A step longer than the time left ends at exactly zero.
        if (remain < Fixed::Zero())
            remain = Fixed::Zero();
    }
}

void PvpBattlePointSystem::Update(Frame& frame)
{
    // Ticking before the commands gives a stun cast in this frame its full duration.
    TickStunRemain(frame);
    ForEachCommand<PvpBattlePointCommand>(frame, [&](int32_t p, const auto& command) { TryApply(frame, p, command); });
}

bool PvpBattlePointSystem::IsTargetValid(const Frame& frame, int32_t casterLane, const PvpBattlePointCommand& command)
{
    if (!IsLane(command.TargetLane))
        return false;
    // The stun must name the caster's own lane; other actions must name a different lane that is
    // not yet settled.
    if (command.ActionIdx == ACTION_LANE_STUN)
        return command.TargetLane == casterLane;
    return command.TargetLane != casterLane && !PvpMatchUtility::IsLaneSettled(frame, command.TargetLane);
}

// Returns whether anything was applied; on false TryApply charges nothing and counts no use.
bool PvpBattlePointSystem::ApplyEffect(Frame& frame, int32_t casterLane, const PvpBattlePointCommand& command)
{
    switch (command.ActionIdx) {
    case ACTION_ENEMY_HP:
        PvpBattlePointEffect::ApplyEnemyHpBonus(frame, command.TargetLane, command.Value);
        return true;
    case ACTION_EXTRA_ENEMY:
        // For this action Value carries an enemy index, not an amount.
        PvpBattlePointEffect::ApplyExtraEnemy(frame, command.TargetLane, int32_t(command.Value.RoundToInt()));
        return true;
    case ACTION_HERO_RANDOM:
        return PvpBattlePointEffect::TryApplyHeroRandomize(frame, command.TargetLane);
    case ACTION_LANE_STUN:
        PvpBattlePointEffect::ApplyLaneStun(frame, casterLane, command.Value);
        return true;
    default:
        return false;
    }
}

void PvpBattlePointSystem::TryApply(Frame& frame, int32_t senderLane, const PvpBattlePointCommand& command)
{
    const int32_t caster = PvpMatchUtility::ResolveActorLane(frame, senderLane, command.CasterLane);
    if (!IsLane(caster) || command.ActionIdx >= ACTION_COUNT || !IsTargetValid(frame, caster, command))
        return;
    auto& g = Globals(frame);
    // A stun cannot be renewed while the lane's last one is still running.
    if (command.ActionIdx == ACTION_LANE_STUN && g.PvpLaneStunRemain[size_t(caster)] > Fixed::Zero())
        return;
    if (command.ActionIdx == ACTION_HERO_RANDOM && PvpBattlePointEffect::CountHeroes(frame, command.TargetLane) == 0)
        return;
    int32_t& uses = g.PvpBattleActionUseCount[size_t(caster * ACTION_COUNT + command.ActionIdx)];
    // The price grows with each use of this action by this caster: base 10 and increase 5 cost 20
    // after two uses. Unsigned arithmetic avoids signed overflow, and a result that comes out
    // negative is refused below.
    const int32_t cost = int32_t(uint32_t(uses) * uint32_t(command.CostIncrease) + uint32_t(command.BaseCost));
    if (cost < 0 || cost > PlayerResourceMutation::ReadPvpBattlePoint(frame, caster).FloorToInt())
        return;
    // The effect comes before the payment, so an action that fails costs nothing.
    if (!ApplyEffect(frame, caster, command))
        return;
    PlayerResourceMutation::AddPvpBattlePoint(frame, caster, -Fixed::FromInt(cost));
    ++g.PvpBattleActionUseCount[size_t(caster * ACTION_COUNT + command.ActionIdx)];
    FrameEvents(frame).PvpBattleActionAppliedEvent(caster, command.TargetLane, command.ActionIdx, cost);
}

void PvpBattlePointEffect::ApplyEnemyHpBonus(Frame& frame, int32_t targetLane, Fixed value)
{
    auto& g = Globals(frame);
    // Value is in percent and adds up: two casts of 15 make a bonus of 0.30 and a stack of 2.
    g.PvpLaneEnemyHpBonus[size_t(targetLane)] += value / int64_t(100);
    ++g.PvpLaneEnemyHpStack[size_t(targetLane)];
}

void PvpBattlePointEffect::ApplyExtraEnemy(Frame& frame, int32_t targetLane, int32_t enemyIndex)
{
    auto& g = Globals(frame);
    ++g.PvpLaneExtraEnemyCount[size_t(targetLane)];
    // One index serves the whole count, so the latest cast decides the enemy for earlier ones too.
    g.PvpLaneExtraEnemyIndex[size_t(targetLane)] = enemyIndex;
}

int32_t PvpBattlePointEffect::CountHeroes(const Frame& frame, int32_t lane)
{
    int32_t count = 0;
    frame.ForEach<HeroComponent>(
        [&](EntityHandle, const HeroComponent& hero) { count += hero.PlayerIndex - 1 == lane ? 1 : 0; });
    return count;
}

EntityHandle PvpBattlePointEffect::FindHeroAt(const Frame& frame, int32_t lane, int32_t order)
{
    EntityHandle found;
    int32_t at = 0;
    frame.ForEach<HeroComponent>([&](EntityHandle entity, const HeroComponent& hero) {
        // The order of the tests matters: at goes up only for heroes of this lane, so order 1
        // means the lane's second hero. An order past the end leaves the handle empty.
        if (!found && hero.PlayerIndex - 1 == lane && at++ == order)
            found = entity;
    });
    return found;
}

bool PvpBattlePointEffect::TryApplyHeroRandomize(Frame& frame, int32_t targetLane)
{
    const int32_t count = CountHeroes(frame, targetLane);
    if (count == 0)
        return false;
    // Both draws come from the match's shared random stream, so adding, dropping or reordering one
    // changes every later roll.
    const EntityHandle hero = FindHeroAt(frame, targetLane, frame.Random().NextIndex(count));
    if (!hero)
        return false;
    // The upper 16 bits become a raw value of 0..65535. The hero itself is not changed here; the
    // event carries the result.
    const Fixed value = Fixed::FromRaw(int64_t(frame.Random().NextUInt32() >> 16));
    FrameEvents(frame).PvpHeroRandomizeEvent(targetLane, hero, value);
    return true;
}

void PvpBattlePointEffect::ApplyLaneStun(Frame& frame, int32_t lane, Fixed duration)
{
    Globals(frame).PvpLaneStunRemain[size_t(lane)] = duration;
    frame.ForEach<EnemyComponent>([&](EntityHandle, EnemyComponent& enemy) {
        // A longer stun is kept: an enemy with 3 left ignores a stun of 2. Enemies compare
        // PlayerIndex with the lane directly, while for heroes it is one higher.
        if (enemy.PlayerIndex != lane || enemy.State == uint8_t(EnemyState::Dead) || enemy.StunTimer >= duration)
            return;
        enemy.State = uint8_t(EnemyState::Stunned);
        enemy.StunTimer = duration;
    });
}
