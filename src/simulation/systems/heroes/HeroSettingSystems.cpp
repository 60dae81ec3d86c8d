/*
 * Applies two kinds of player command, a hero's static speed rate and its attack range, to the
 * hero's HeroAttackComponent. Both systems poll their commands in Update and pass each one with
 * its sender to Apply, which finds the attack through OwnedAttack and does nothing when that
 * returns null.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/HeroAttackRangeCommand.h"
#include "simulation/commands/HeroStaticSpeedRateCommand.h"
#include "simulation/rules/HeroCooldownBuffUtility.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/systems/heroes/HeroAttackRangeSystem.h"
#include "simulation/systems/heroes/HeroStaticSpeedRateSystem.h"

namespace {

/// The hero's attack when the hero exists and the sender owns it.
HeroAttackComponent* OwnedAttack(Frame& frame, EntityHandle entity, int32_t p)
{
    const auto* hero = frame.TryGet<HeroComponent>(entity);
    // PlayerIndex counts from 1 and senders from 0, so sender 0 owns heroes with PlayerIndex 1.
    if (hero == nullptr || hero->PlayerIndex - 1 != p)
        return nullptr;
    return frame.TryGet<HeroAttackComponent>(entity);
}

} // namespace

void HeroStaticSpeedRateSystem::Apply(Frame& frame, int32_t p, const HeroStaticSpeedRateCommand& command)
{
    if (auto* attack = OwnedAttack(frame, command.HeroEntity, p))
        HeroCooldownBuffUtility::ApplyStaticRate(*attack, command.StaticSpeedRate);
}

void HeroStaticSpeedRateSystem::Update(Frame& frame)
{
    ForEachCommand<HeroStaticSpeedRateCommand>(
        frame, [&](int32_t p, const auto& command) { Apply(frame, p, command); });
}

void HeroAttackRangeSystem::Apply(Frame& frame, int32_t p, const HeroAttackRangeCommand& command)
{
    // A range of zero or less is dropped and the hero keeps its current one.
    if (command.AttackRange <= Fixed::Zero())
        return;
    if (auto* attack = OwnedAttack(frame, command.HeroEntity, p))
        attack->AttackRange = command.AttackRange;
}

void HeroAttackRangeSystem::Update(Frame& frame)
{
    ForEachCommand<HeroAttackRangeCommand>(frame, [&](int32_t p, const auto& command) { Apply(frame, p, command); });
}
