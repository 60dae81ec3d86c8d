#pragma once

#include "simulation/SimulationTypes.h"

class LockedSpellGrantCommand;
struct HeroComponent;
struct SpellSlotComponent;

/// The locked spell copies a hero grants while it lives: they cast like the others but are never merged or sold.
/// A later grant by the same hero replaces the earlier one; the hero's removal takes them back.
struct LockedSpellGrantLogic {
    static constexpr uint8_t RESOURCE_KIND_MAGIC_STONE = 1;
    static constexpr int32_t MAX_AMOUNT = 10;

    static void Handle(Frame& frame, int32_t p, const LockedSpellGrantCommand& command);
    static void Resolve(
        Frame& frame, int32_t lane, const LockedSpellGrantCommand& command, bool accepted, uint8_t reason);
    static HeroComponent* TryGetOwnedHero(Frame& frame, EntityHandle heroEntity, int32_t playerIndex);
    /// The spell slot of the player, when there is one.
    static SpellSlotComponent* TryFindSlot(Frame& frame, int32_t spellIndex, int32_t playerIndex);
    static void AddLocked(Frame& frame, const LockedSpellGrantCommand& command);
    static void RemoveLocked(Frame& frame, int32_t spellIndex, int32_t playerIndex, int32_t amount);
    static void ReleaseBonus(Frame& frame, EntityHandle heroEntity, HeroComponent& hero);
};
