/*
 * Reads the stats of one slot from the stat calculator and turns them into cooldowns, limits,
 * rates and chance rolls for the bot's own actions. The rolls draw from the caller's BotRandom
 * through Roll, so their order is part of the bot's random sequence. Without a calculator the
 * stat-based methods fall back to a neutral result: a multiplier of 1, a count of 0, no bonus or a
 * failed roll.
 */
#include "game/battle/bots/BotSlotActionEffects.h"

#include "engine/base/Rounding.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotInventory.h"
#include "game/battle/bots/BotRandom.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/stats/SlotOwnerRule.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

Lockstep::Fixed BotSlotActionEffects::GetSpellCooldown(const SpellData& spell) const
{
    const float multiplier
        = _statCalculator ? _statCalculator->GetSpellAttackSpeedMultiplier(_slot, spell.SpellElement) : 1.0f;
    // The multiplier scales the time itself: a cooldown of 8 with a multiplier of 0.5 gives 4.
    return DeterministicFP::FromFloat(spell.CoolDown * multiplier);
}

int BotSlotActionEffects::GetMaxSpellCount() const
{
    return _statCalculator ? _statCalculator->GetInGameMaxSpellCount(_slot) : 0;
}

bool BotSlotActionEffects::RollLegendaryShare(const SpellData& spell, BotRandom& random) const
{
    // These conditions come before the roll, so a spell that cannot be shared uses up no draw.
    if (MatchSessionType::IsPvpMatch() || spell.SpellGrade != ESpellGrade::Legendary || !IsTakeoverSlot()
        || !_statCalculator)
        return false;
    return Roll(_statCalculator->GetLegendaryShareChance(_slot), random);
}

bool BotSlotActionEffects::IsTakeoverSlot() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return frame && SlotOwnerRule::IsHumanOwnedSlot(*frame, _slot + 1);
}

ESpellGrade BotSlotActionEffects::RollMergeGrade(ESpellGrade nextGrade, BotRandom& random) const
{
    // A grade already at MAX_GRADE comes back unchanged and without a draw, so the step up below
    // never goes past it.
    if (nextGrade >= MAX_GRADE || !_statCalculator)
        return nextGrade;
    return Roll(_statCalculator->GetMergeUpgradeChance(_slot), random)
        ? static_cast<ESpellGrade>(static_cast<int>(nextGrade) + 1)
        : nextGrade;
}

float BotSlotActionEffects::GetSellBonusRate() const
{
    return _statCalculator ? _statCalculator->GetSpellSellBonusRate(_slot) : 0.0f;
}

bool BotSlotActionEffects::RollSellLuckyStone(BotRandom& random) const
{
    return _statCalculator && Roll(_statCalculator->GetSpellSellLuckyStoneChance(_slot), random);
}

float BotSlotActionEffects::GetGambleSuccessPercent(const InGameGambleChanceData& row) const
{
    // The bonus is a fraction while the weight is a percentage: a weight of 30 and a bonus of 0.05
    // give 35. The sum is not capped at 100.
    const float bonus = _statCalculator ? _statCalculator->GetGambleChanceBonus(row.SpellGrade, _slot) : 0.0f;
    return static_cast<float>(row.Weight) + bonus * 100.0f;
}

bool BotSlotActionEffects::RollGambleRefund(BotRandom& random) const
{
    return _statCalculator && Roll(_statCalculator->GetGambleRefundChance(_slot), random);
}

void BotSlotActionEffects::GrantHeroSummonMagicStone(BotInventory& inventory) const
{
    if (!_statCalculator)
        return;
    // Truncation drops the fraction: 2.9 grants 2, while 0.9 becomes 0 and grants nothing.
    const auto amount = Engine::TruncateToInt<int64_t>(_statCalculator->GetHeroSummonMagicStone(_slot));
    if (amount <= 0)
        return;
    // The simulation and the bot's ledger get the same whole amount; changing only one would leave
    // them disagreeing.
    BotCommandBridge::SubmitGrantResource(_slot, static_cast<uint8_t>(EResourceKind::MagicStone), amount);
    inventory.EarnMagicStone(amount);
}

bool BotSlotActionEffects::Roll(float chance, BotRandom& random)
{
    // Uniform stays below 1, so a chance of 1 or more succeeds on each draw.
    return chance > 0.0f && random.Uniform() < chance;
}

} // namespace Morvane::Template
