#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SpellSummonCommand;
class SpellGambleCommand;
class SpellMergeCommand;
class SpellSellCommand;
class HeroSummonCommand;
class HeroTransformCommand;
class HeroDespawnCommand;
class HeroRangeScaleCommand;
class HeroTargetModeCommand;
class HeroCooldownBuffCommand;
class SpellCooldownSetCommand;
struct SpellSlotComponent;

/// The player's spell board and heroes: summons, merges, sales, locked copies, hero summons, transforms and
/// despawns, and the hero and spell-cooldown settings. The clients roll every random outcome but the gamble's, which
/// this system rolls from the match's stream; it checks the actor, charges the price and changes the board.
class SpellSummonSystem final : public Lockstep::System {
public:
    static constexpr uint8_t SOURCE_NORMAL = 0;
    static constexpr uint8_t SOURCE_SHARED = 2;
    static constexpr int32_t MERGE_COST = 3;

    const char* Name() const override { return "SpellSummonSystem"; }
    void Update(Frame& frame) override;

    static void Dispatch(Frame& frame, int32_t p, const Lockstep::Command& command);
    static bool IsActorAllowed(const Frame& frame, int32_t p, int32_t declaredLane);

    static void HandleSummon(Frame& frame, const SpellSummonCommand& command, int32_t lane);
    /// Rolls the gamble, charges it, gives the won spell or pays a refunded failure back, and tells the outcome.
    static void HandleGamble(Frame& frame, const SpellGambleCommand& command, int32_t lane);
    /// Draws whether a won spell is also given to the co-op partner: below the gamble's share chance.
    static bool ShouldShareLegendary(Frame& frame, const SpellGambleCommand& command);
    /// Draws whether a failed gamble is paid back, below its refund chance, and pays it back to the lane; none for a
    /// free gamble.
    static bool TryRefundGamble(Frame& frame, const SpellGambleCommand& command, int32_t lane);
    static void HandleMerge(Frame& frame, const SpellMergeCommand& command);
    static void HandleSell(Frame& frame, const SpellSellCommand& command, int32_t lane);
    static void HandleHeroSummon(Frame& frame, const HeroSummonCommand& command);
    static void HandleHeroTransform(Frame& frame, const HeroTransformCommand& command);
    static void HandleHeroDespawn(Frame& frame, const HeroDespawnCommand& command);
    static void HandleHeroRangeScale(Frame& frame, const HeroRangeScaleCommand& command);
    static void HandleHeroTargetMode(Frame& frame, const HeroTargetModeCommand& command);
    static void HandleHeroCooldownBuff(Frame& frame, int32_t p, const HeroCooldownBuffCommand& command);
    static void HandleSpellCooldownSet(Frame& frame, const SpellCooldownSetCommand& command);

    /// The first slot (storage order) of the spell and one-based player; null when none.
    static EntityHandle FindSpellSlot(const Frame& frame, int32_t spellIndex, int32_t playerIndex);
    /// Gives the co-op partner of a one-based player a copy of a spell; nothing in PvP.
    static void SharePartner(Frame& frame, int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, Fixed coolDown,
        uint8_t grade, uint8_t element);
    /// Adds one copy, creating the slot on the first one.
    static void GrantSpell(Frame& frame, int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, Fixed coolDown,
        uint8_t grade, uint8_t element, bool overwriteCooldown);
    static EntityHandle CreateSpellSlot(Frame& frame, int32_t spellIndex, int32_t skillIndex, int32_t playerIndex,
        int32_t count, Fixed baseCooldown, uint8_t grade, uint8_t element);
    /// Takes copies from a slot, keeping its cooldown phase; copies it does not have are not taken.
    static void RemoveCopies(SpellSlotComponent& slot, int32_t count);
    /// The interval of one cast: BaseCooldown / total copies; 0 for an empty slot.
    static Fixed Interval(const SpellSlotComponent& slot);
    /// Keeps the fraction of the interval still to run when the interval changes from `from` to `to`.
    static void Rescale(SpellSlotComponent& slot, Fixed from, Fixed to);

    /// The owner lane of a hero entity, or -1 when there is no such hero.
    static int32_t ResolveHeroLane(const Frame& frame, EntityHandle hero);
    /// Doubled in dungeons.
    static Fixed GetHeroAttackRange(const Frame& frame, Fixed baseRange);
};
