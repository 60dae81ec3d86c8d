#pragma once

#include "simulation/state/HeroAttackComponent.h"

/// Attack-speed buffs on heroes, per sending slot, and the cooldown they give.
struct HeroCooldownBuffUtility {
    /// The largest speed rate, of one entry and of the total: it makes the cooldown one fifth.
    static constexpr Fixed MaxTotalSpeedRate = Fixed::FromInt(4);
    /// Every slot may buff any hero: one entry per zero-based sender slot.
    static constexpr int32_t SENDER_SLOT_COUNT = 4;

    /// Replaces the sender's entries (each clamped to 0..4) and recalculates; a sender above 3 changes nothing.
    static void ApplySenderRate(HeroAttackComponent& attack, int32_t senderSlot, Fixed stackRate, Fixed nonStackRate);
    static void ApplyStaticRate(HeroAttackComponent& attack, Fixed staticRate);
    /// Cooldown = unbuffed / (1 + rate), keeping the attack's phase.
    static void Recalculate(HeroAttackComponent& attack);
    /// Drops the buffs one slot has sent to every hero.
    static void ClearSenderSlot(Frame& frame, int32_t senderSlot);
    /// Drops the buffs other slots have placed on one lane's heroes.
    static void ClearForeignSendersOnLane(Frame& frame, int32_t laneSlot);
};
