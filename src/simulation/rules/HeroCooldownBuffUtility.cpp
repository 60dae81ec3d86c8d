/*
 * Turns attack-speed rates into the cooldown of a hero's attack. The HeroAttackComponent stores
 * one static rate and two rates per sender slot; each change here replaces or clears stored rates
 * and then calls Recalculate. That rebuilds the cooldown from UnbuffedCooldown, so repeated
 * changes never pile up.
 */
#include "simulation/rules/HeroCooldownBuffUtility.h"

void HeroCooldownBuffUtility::ApplySenderRate(
    HeroAttackComponent& attack, int32_t senderSlot, Fixed stackRate, Fixed nonStackRate)
{
    if (senderSlot < 0 || senderSlot >= SENDER_SLOT_COUNT)
        return;
    attack.CooldownBuffRateBySender[size_t(senderSlot)] = Lockstep::Clamp(stackRate, Fixed::Zero(), MaxTotalSpeedRate);
    attack.NonStackSpeedRateBySender[size_t(senderSlot)]
        = Lockstep::Clamp(nonStackRate, Fixed::Zero(), MaxTotalSpeedRate);
    Recalculate(attack);
}

void HeroCooldownBuffUtility::ApplyStaticRate(HeroAttackComponent& attack, Fixed staticRate)
{
    attack.StaticSpeedRate = Lockstep::Clamp(staticRate, Fixed::Zero(), MaxTotalSpeedRate);
    Recalculate(attack);
}

void HeroCooldownBuffUtility::Recalculate(HeroAttackComponent& attack)
{
    // Rates stored before the hero has an unbuffed cooldown are kept and count from the next
    // recalculation.
    if (attack.UnbuffedCooldown <= Fixed::Zero())
        return;
    Fixed total = attack.StaticSpeedRate;
    Fixed largestNonStack = Fixed::Zero();
    for (size_t s = 0; s < size_t(SENDER_SLOT_COUNT); ++s) {
        total += attack.CooldownBuffRateBySender[s];
        // Stacking rates add up, while only the largest non-stacking one counts. Static 0.5,
        // stacking 0.25 + 0.25 and non-stacking 0.5 and 1 give a rate of 2, so a cooldown of 3
        // becomes 1.
        largestNonStack = Lockstep::Max(largestNonStack, attack.NonStackSpeedRateBySender[s]);
    }
    const Fixed rate = Lockstep::Clamp(total + largestNonStack, Fixed::Zero(), MaxTotalSpeedRate);
    const Fixed cooldown = attack.UnbuffedCooldown / (Fixed::One() + rate);
    // Scales the running timer by the old cooldown, so this must come before BaseCooldown is
    // overwritten. A timer of 1 out of 2 becomes 0.5 when the new cooldown is 1.
    if (attack.BaseCooldown > Fixed::Zero() && attack.CooldownTimer > Fixed::Zero())
        attack.CooldownTimer = (attack.CooldownTimer / attack.BaseCooldown) * cooldown;
    attack.BaseCooldown = cooldown;
}

void HeroCooldownBuffUtility::ClearSenderSlot(Frame& frame, int32_t senderSlot)
{
    if (senderSlot < 0 || senderSlot >= SENDER_SLOT_COUNT)
        return;
    frame.ForEach<HeroAttackComponent>([&](EntityHandle, HeroAttackComponent& attack) {
        auto& stack = attack.CooldownBuffRateBySender[size_t(senderSlot)];
        auto& nonStack = attack.NonStackSpeedRateBySender[size_t(senderSlot)];
        if (stack.Raw == 0 && nonStack.Raw == 0)
            return;
        stack = Fixed::Zero();
        nonStack = Fixed::Zero();
        Recalculate(attack);
    });
}

void HeroCooldownBuffUtility::ClearForeignSendersOnLane(Frame& frame, int32_t laneSlot)
{
    if (laneSlot < 0 || laneSlot >= SENDER_SLOT_COUNT)
        return;
    frame.ForEach<HeroAttackComponent>([&](EntityHandle, HeroAttackComponent& attack) {
        // PlayerIndex counts from one and lanes from zero: PlayerIndex 2 is lane 1.
        if (attack.PlayerIndex - 1 != laneSlot)
            return;
        bool changed = false;
        for (size_t s = 0; s < size_t(SENDER_SLOT_COUNT); ++s) {
            if (int32_t(s) == laneSlot)
                continue;
            if (attack.CooldownBuffRateBySender[s].Raw != 0 || attack.NonStackSpeedRateBySender[s].Raw != 0)
                changed = true;
            attack.CooldownBuffRateBySender[s] = Fixed::Zero();
            attack.NonStackSpeedRateBySender[s] = Fixed::Zero();
        }
        // One recalculation after the loop covers all cleared senders.
        if (changed)
            Recalculate(attack);
    });
}
