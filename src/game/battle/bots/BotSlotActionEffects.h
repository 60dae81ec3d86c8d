#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellGrade.h"
#include "lockstep/Fixed.h"

namespace Morvane::Template {

class BotInventory;
class BotRandom;
class StatCalculator;
struct InGameGambleChanceData;
struct SpellData;

/// The stats of the bot's slot turned into the effects of its own actions, so that a bot benefits from relics,
/// awakenings, skins and upgrades exactly like a person in that slot.
class BotSlotActionEffects final {
public:
    static constexpr ESpellGrade MAX_GRADE = ESpellGrade::Mythic;

    BotSlotActionEffects(Engine::Ref<StatCalculator> statCalculator, int slot)
        : _statCalculator(std::move(statCalculator))
        , _slot(slot)
    {
    }

    Lockstep::Fixed GetSpellCooldown(const SpellData& spell) const;
    int GetMaxSpellCount() const;
    /// Only for a co-op slot taken over from a person, never in PvP.
    bool RollLegendaryShare(const SpellData& spell, BotRandom& random) const;
    bool IsTakeoverSlot() const;
    ESpellGrade RollMergeGrade(ESpellGrade nextGrade, BotRandom& random) const;
    float GetSellBonusRate() const;
    bool RollSellLuckyStone(BotRandom& random) const;
    /// The row's chance in percent plus the slot's gamble bonus for its grade.
    float GetGambleSuccessPercent(const InGameGambleChanceData& row) const;
    bool RollGambleRefund(BotRandom& random) const;
    /// The slot's hero-summon magic stones, whole: granted in the simulation and added to the ledger.
    void GrantHeroSummonMagicStone(BotInventory& inventory) const;
    /// True when the chance is above 0 and a draw falls below it; a chance of 0 or less draws nothing.
    static bool Roll(float chance, BotRandom& random);

private:
    Engine::Ref<StatCalculator> _statCalculator;
    int _slot;
};

} // namespace Morvane::Template
