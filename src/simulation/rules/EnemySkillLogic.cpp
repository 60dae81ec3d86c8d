/*
 * Runs enemy skills through shared objects that hold no state of their own.
 * EnemySkillLogicCatalog::Get finds the object for an id, and Update then advances one enemy's
 * timers and flags, which all sit in its EnemySkillComponent. The final attack changes lives and
 * the blink moves the enemy; the other skills only raise a cast event and leave its effect to
 * whoever handles it. Rolls come from the frame's random generator, so the order and number of
 * draws are part of the simulation's result.
 */
#include "simulation/rules/EnemySkillLogic.h"

#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerLifeUtility.h"
#include "simulation/rules/PvpLaneLifeUtility.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/EnemySkillComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/enemies/EnemyMovementSystem.h"

#include <array>

namespace {

bool IsStunned(const EnemyComponent& enemy)
{
    return enemy.State == uint8_t(EnemyState::Stunned);
}

/// Stops before the goal and hits the lives at intervals, optionally after a delay.
class FinalAttackSkillLogic final : public EnemySkillLogicBase {
public:
    int32_t SkillIndex() const override { return EnemySkillIndex::FinalAttack; }
    bool HoldsBeforeGoal() const override { return true; }
    // Starts with a full interval, so the first update of the hold attacks at once. With Values[0]
    // = 2 and dt = 0.1 the timer reaches 2.1, the attack fires and 0.1 is left.
    void OnHoldStarted(EnemySkillComponent& skill) const override { skill.CooldownTimer = skill.Values[0]; }

    void Update(
        Frame& frame, Fixed dt, EntityHandle entity, EnemyComponent& enemy, EnemySkillComponent& skill) const override
    {
        // A stun freezes both the pending hit and the interval; neither timer loses what it has
        // gathered.
        if (!skill.IsChanneling || IsStunned(enemy))
            return;
        // The pending hit is handled before a new attack, so a delay set further down starts
        // counting on the next update.
        if (skill.HasPendingDamage) {
            skill.PendingDamageTimer -= dt;
            if (skill.PendingDamageTimer <= Fixed::Zero()) {
                skill.HasPendingDamage = false;
                Land(frame, entity, enemy, skill);
            }
        }
        // Without this check an interval of zero would attack on every update.
        if (skill.Values[0].Raw < 1)
            return;
        skill.CooldownTimer += dt;
        if (skill.CooldownTimer < skill.Values[0])
            return;
        // Subtracting the interval, not zeroing the timer, carries the overshoot over and keeps
        // the average rate exact.
        skill.CooldownTimer -= skill.Values[0];
        FrameEvents(frame).EnemySkillAttackEvent(entity, skill.SkillIndex, enemy.PlayerIndex);
        if (skill.DamageDelay.Raw >= 1) {
            skill.HasPendingDamage = true;
            skill.PendingDamageTimer = skill.DamageDelay;
        } else {
            Land(frame, entity, enemy, skill);
        }
    }

private:
    // The applied event goes out first, so it is raised even when the hit is worth no lives or is
    // then evaded.
    static void Land(Frame& frame, EntityHandle entity, const EnemyComponent& enemy, const EnemySkillComponent& skill)
    {
        FrameEvents(frame).EnemySkillDamageAppliedEvent(entity, skill.SkillIndex);
        const int64_t lives = skill.Values[1].RoundToInt();
        if (lives < 1)
            return;
        const int32_t damage = int32_t(std::min<int64_t>(lives, INT32_MAX));
        // PvP rolls and damages the enemy's own lane. Co-op passes -1, for which RollRelicEvasion
        // takes the larger of the first two chances, and hits the shared lives.
        if (frame.Config<RuntimeConfig>().IsPvpMode) {
            if (!PlayerLifeUtility::RollRelicEvasion(frame, enemy.PlayerIndex))
                PvpLaneLifeUtility::ApplyLaneDamage(frame, enemy.PlayerIndex, damage);
        } else if (!PlayerLifeUtility::RollRelicEvasion(frame, -1)) {
            PlayerLifeUtility::ApplyLifeDamage(frame, damage);
        }
    }
};

/// Once per enemy: jumps to the second-to-last waypoint of its path.
class BlinkSkillLogic final : public EnemySkillLogicBase {
public:
    int32_t SkillIndex() const override { return EnemySkillIndex::Blink; }
    void Update(
        Frame& frame, Fixed dt, EntityHandle entity, EnemyComponent& enemy, EnemySkillComponent& skill) const override
    {
        if (skill.HasCastOnce || IsStunned(enemy))
            return;
        skill.CooldownTimer += dt;
        if (skill.CooldownTimer < skill.Values[0])
            return;
        // Marked before the checks below, so the one cast is used up even in PvP, on a path that
        // is too short or without a transform.
        skill.HasCastOnce = true;
        if (frame.Config<RuntimeConfig>().IsPvpMode)
            return;
        const auto& path = EnemyMovementSystem::PathOf(frame, enemy.PlayerIndex);
        auto* transform = frame.TryGet<Transform2D>(entity);
        const int32_t last = int32_t(path.size()) - 1;
        // A path of 5 points has last = 4: the enemy is put on point 3 and its CurrentWaypoint
        // becomes 4. The size check keeps last - 1 from going below zero.
        if (path.size() < 2 || enemy.CurrentWaypoint >= last || transform == nullptr)
            return;
        transform->Position = path[size_t(last - 1)];
        enemy.CurrentWaypoint = last;
        FrameEvents(frame).EnemySkillCastEvent(entity, skill.SkillIndex, enemy.PlayerIndex);
    }
};

/// Announces its cast every second until the authority answers with a living target hero.
class HeroBombSkillLogic final : public EnemySkillLogicBase {
public:
    static constexpr Fixed RetryInterval = Fixed::FromInt(1);
    int32_t SkillIndex() const override { return EnemySkillIndex::HeroBomb; }
    void Update(
        Frame& frame, Fixed dt, EntityHandle entity, EnemyComponent& enemy, EnemySkillComponent& skill) const override
    {
        // The flag is only read here. Until something else sets it, the announcement repeats.
        if (skill.HasCastOnce)
            return;
        // This timer counts down, unlike those of the other skills, and a stun does not pause it.
        skill.CooldownTimer -= dt;
        if (skill.CooldownTimer > Fixed::Zero())
            return;
        skill.CooldownTimer = RetryInterval;
        FrameEvents(frame).EnemySkillCastEvent(entity, skill.SkillIndex, enemy.PlayerIndex);
    }
};

/// Tries at intervals with a chance; a successful cast waits some extra seconds before the next try.
class PeriodicCastSkillLogicBase : public EnemySkillLogicBase {
public:
    void Update(
        Frame& frame, Fixed dt, EntityHandle entity, EnemyComponent& enemy, EnemySkillComponent& skill) const override
    {
        // Values[2] is the time between tries, Values[3] the chance in percent and Values[1] the
        // extra wait after a success.
        if (IsStunned(enemy) || skill.Values[2].Raw < 1)
            return;
        skill.CooldownTimer += dt;
        if (skill.CooldownTimer < skill.Values[2])
            return;
        skill.CooldownTimer -= skill.Values[2];
        const Fixed chance = skill.Values[3] / int64_t(100);
        // The top 16 bits give a roll from 0 up to just below 1. A chance of 25 becomes 0.25 and
        // wins on a quarter of the rolls; 100 always wins and 0 never does.
        const Fixed roll = Fixed::FromRaw(int64_t(frame.Random().NextUInt32() >> 16));
        if (chance <= roll)
            return;
        FrameEvents(frame).EnemySkillCastEvent(entity, skill.SkillIndex, enemy.PlayerIndex);
        // A negative start lengthens the next wait: with Values[1] = 5 and Values[2] = 3 the next
        // try comes after 8 seconds.
        skill.CooldownTimer = -skill.Values[1];
    }
};

// This class and the two after it differ only in the id under which the catalog finds them.
class HeroEraseSkillLogic final : public PeriodicCastSkillLogicBase {
public:
    int32_t SkillIndex() const override { return EnemySkillIndex::HeroErase; }
};
class HeroMutateSkillLogic final : public PeriodicCastSkillLogicBase {
public:
    int32_t SkillIndex() const override { return EnemySkillIndex::HeroMutate; }
};
class SpellMutateSkillLogic final : public PeriodicCastSkillLogicBase {
public:
    int32_t SkillIndex() const override { return EnemySkillIndex::SpellMutate; }
};

} // namespace

// Returns null for an unknown id, so callers must check. The objects are static: the pointer stays
// valid and must not be deleted.
const EnemySkillLogicBase* EnemySkillLogicCatalog::Get(int32_t skillIndex)
{
    static const FinalAttackSkillLogic finalAttack;
    static const HeroEraseSkillLogic heroErase;
    static const HeroMutateSkillLogic heroMutate;
    static const SpellMutateSkillLogic spellMutate;
    static const BlinkSkillLogic blink;
    static const HeroBombSkillLogic heroBomb;
    static const std::array<const EnemySkillLogicBase*, 6> logics { &finalAttack, &heroErase, &heroMutate, &spellMutate,
        &blink, &heroBomb };
    for (const auto* logic : logics)
        if (logic->SkillIndex() == skillIndex)
            return logic;
    return nullptr;
}
