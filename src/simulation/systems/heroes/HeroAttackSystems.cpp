/*
 * Times hero attacks and handles the skill interactions that players send. The attack update only
 * picks a target and raises an event; no damage is dealt here. Interactions pass a shared filter
 * for blocked input, after which the two stack systems raise a counter on the hero, each for its
 * own action kind, while the relay passes every kind on as an event. Player indices on components
 * are one-based, whereas lanes and command senders are zero-based, hence the conversions by one.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/EnemyTargetUtility.h"
#include "simulation/rules/PentagramShamanUtility.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/heroes/AttackProcStackSystem.h"
#include "simulation/systems/heroes/HeroAttackCooldownSystem.h"
#include "simulation/systems/heroes/SkillInteractionSystem.h"
#include "simulation/systems/heroes/WaveGrowthStackSystem.h"

#include <algorithm>

namespace {

/// The hero named by an interaction, when the sender may act for its owner lane.
HeroComponent* InteractionHero(Frame& frame, int32_t p, const SkillInteractionCommand& interaction)
{
    auto* hero = frame.TryGet<HeroComponent>(interaction.HeroEntity);
    if (hero == nullptr || PvpMatchUtility::ResolveActorLane(frame, p, hero->PlayerIndex - 1) < 0)
        return nullptr;
    return hero;
}

template <typename Fn> void ForEachUnblockedInteraction(Frame& frame, Fn&& fn)
{
    ForEachCommand<SkillInteractionCommand>(frame, [&](int32_t p, const SkillInteractionCommand& interaction) {
        if (!PvpMatchUtility::IsInputBlocked(frame, p))
            fn(p, interaction);
    });
}

} // namespace

EntityHandle HeroAttackCooldownSystem::ResolveFocusTarget(
    const Frame& frame, HeroAttackComponent& attack, FixedVector2 origin, int32_t laneFilter)
{
    // A living focus is returned without a range test, so the hero does not switch when another
    // enemy gains more health. The search below runs only once the focus is gone, and its result
    // is stored for later attacks.
    if (EnemyTargetUtility::IsFocusTargetAlive(frame, attack.FocusTarget, laneFilter))
        return attack.FocusTarget;
    attack.FocusTarget = EnemyTargetUtility::FindHighestHpEnemyInRange(frame, origin, attack.AttackRange, laneFilter);
    return attack.FocusTarget;
}

void HeroAttackCooldownSystem::Update(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    const bool pvp = frame.Config<RuntimeConfig>().IsPvpMode;
    const auto& g = Globals(frame);
    frame.ForEach<HeroAttackComponent>([&](EntityHandle hero, HeroAttackComponent& attack) {
        const auto* transform = frame.TryGet<Transform2D>(hero);
        if (transform == nullptr || !frame.Has<HeroComponent>(hero))
            return;
        // While the move cooldown runs, the attack timer stands still, so moving delays the next
        // attack by the full move cooldown.
        if (attack.MoveCooldownTimer > Fixed::Zero()) {
            attack.MoveCooldownTimer -= dt;
            return;
        }
        const int32_t lane = attack.PlayerIndex - 1;
        // The lane is range-checked before it indexes the lock arrays. The lock holds only the one
        // hero recorded for the lane and freezes its attack timer.
        if (lane >= 0 && lane < LOCK_SLOT_COUNT && g.SpellElementLockTimer[size_t(lane)] > Fixed::Zero()
            && g.SpellElementLockHero[size_t(lane)] == hero)
            return;
        attack.CooldownTimer -= dt;
        if (attack.CooldownTimer > Fixed::Zero())
            return;
        // Adding instead of assigning keeps the overshoot, so the average rate does not depend on
        // tick length: a timer at -0.05 with a base of 1 becomes 0.95. If it is still negative,
        // the next attack falls due on the next counted tick.
        attack.CooldownTimer += attack.BaseCooldown;
        EntityHandle target;
        if (PentagramShamanUtility::IsHeroInPentagram(frame, hero)) {
            target = PentagramShamanUtility::GetCurrentTarget(frame);
        } else {
            // In PvP the search is given the hero's zero-based lane; otherwise it gets -1.
            const int32_t laneFilter = pvp ? lane : -1;
            target = attack.TargetMode == uint8_t(HeroTargetMode::HighestHp)
                ? ResolveFocusTarget(frame, attack, transform->Position, laneFilter)
                : EnemyTargetUtility::FindOldestEnemyInRange(
                      frame, transform->Position, attack.AttackRange, laneFilter);
        }
        // Without a target no event is raised, but the cooldown was already renewed above.
        if (target)
            FrameEvents(frame).HeroAttackExecutedEvent(hero, target, attack.SkillIndex, attack.PlayerIndex);
    });
}

void WaveGrowthStackSystem::Apply(Frame& frame, int32_t p, const SkillInteractionCommand& interaction)
{
    if (!WaveGrowthStackActions::IsWaveGrowth(interaction.ActionKind))
        return;
    // The payload is a total, not an increment: a stack of 5 stays 5 on a report of 3 and becomes
    // 8 on a report of 8. Repeated reports therefore do no harm.
    if (auto* hero = InteractionHero(frame, p, interaction))
        hero->WaveGrowthStack = std::max(hero->WaveGrowthStack, interaction.IntPayload);
}

void WaveGrowthStackSystem::Update(Frame& frame)
{
    ForEachUnblockedInteraction(frame, [&](int32_t p, const auto& interaction) { Apply(frame, p, interaction); });
}

void AttackProcStackSystem::Apply(Frame& frame, int32_t p, const SkillInteractionCommand& interaction)
{
    if (!AttackProcStackActions::IsAttackProcStack(interaction.ActionKind))
        return;
    if (auto* hero = InteractionHero(frame, p, interaction))
        hero->AttackProcStack = std::max(hero->AttackProcStack, interaction.IntPayload);
}

void AttackProcStackSystem::Update(Frame& frame)
{
    ForEachUnblockedInteraction(frame, [&](int32_t p, const auto& interaction) { Apply(frame, p, interaction); });
}

// Neither the hero nor the sender's right to act for it is checked here, unlike in the stack
// systems. The sender goes out one-based, so slot 0 is reported as player 1.
void SkillInteractionSystem::Relay(Frame& frame, int32_t p, const SkillInteractionCommand& interaction)
{
    FrameEvents(frame).SkillInteractionEvent(
        interaction.HeroEntity, interaction.SkillIndex, interaction.ActionKind, interaction.IntPayload, p + 1);
}

void SkillInteractionSystem::Update(Frame& frame)
{
    ForEachUnblockedInteraction(frame, [&](int32_t p, const auto& interaction) { Relay(frame, p, interaction); });
}
