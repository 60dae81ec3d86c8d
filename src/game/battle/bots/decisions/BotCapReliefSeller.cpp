/*
 * Frees spell room by selling one low-grade spell, but only when no merge could do so instead. A
 * co-op strategy, when present, decides both questions through its merge policy; otherwise the
 * ledger is scanned here. A sale then updates the bot's own inventory, submits the matching
 * command and notifies the missions. Two things persist between sales: the price calculator and
 * the fraction of a magic stone still owed.
 */
#include "game/battle/bots/decisions/BotCapReliefSeller.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

bool IsSupportSpell(const BotContext& context, int spellIndex)
{
    return context.PlayType == EBotPlayType::Support && context.SupportSpellIndices.count(spellIndex) > 0;
}

// Reservations count only while hero materials are being held; otherwise every copy is free to
// use.
int Reserved(const BotContext& context, int spellIndex, bool held)
{
    if (!held)
        return 0;
    const auto found = context.ReservedSpellCounts.find(spellIndex);
    return found == context.ReservedSpellCounts.end() ? 0 : found->second;
}

} // namespace

// Looks for a spell below Mythic with enough copies left after reservations. Support spells of a
// support bot never count. If `MERGE_COST` is 3 and 2 copies are reserved, 4 copies are too few
// and 5 are enough.
bool BotCapReliefSeller::HasMergeCandidate(BotContext& context) const
{
    if (context.CoopStrategy)
        return context.CoopStrategy->MergePolicy().TryPickMergeSource(context).has_value();
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    const bool held = context.HeroMaterialsHeld();
    for (const BotSpellEntry& entry : context.Inventory.Spells()) {
        if (IsSupportSpell(context, entry.SpellIndex)
            || entry.Count - Reserved(context, entry.SpellIndex, held) < MERGE_COST)
            continue;
        const SpecRow<SpellData> row = spells ? spells->GetSpellData(entry.SpellIndex) : SpecRow<SpellData> {};
        if (row && row->SpellGrade < ESpellGrade::Mythic)
            return true;
    }
    return false;
}

// Picks the lowest-grade spell that is neither a held hero material nor a support spell. On equal
// grades the first one in the ledger wins.
bool BotCapReliefSeller::TryFindTarget(BotContext& context, int& spellIndex, SpecRow<SpellData>& spell) const
{
    if (context.CoopStrategy) {
        const std::optional<int> target = context.CoopStrategy->MergePolicy().TryPickSellTarget(context, spell);
        if (target)
            spellIndex = *target;
        return target.has_value();
    }
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    if (!spells)
        return false;
    // The row doubles as the best find so far, so one left over from the caller must not take part
    // in the comparison.
    spell = {};
    const bool held = context.HeroMaterialsHeld();
    for (const BotSpellEntry& entry : context.Inventory.Spells()) {
        if (entry.Count < 1 || (held && context.ProtectedSpellIndices.count(entry.SpellIndex) > 0)
            || IsSupportSpell(context, entry.SpellIndex))
            continue;
        const SpecRow<SpellData> row = spells->GetSpellData(entry.SpellIndex);
        if (row && (!spell || row->SpellGrade < spell->SpellGrade)) {
            spell = row;
            spellIndex = entry.SpellIndex;
        }
    }
    return static_cast<bool>(spell);
}

// Answers whether a sale is possible without changing the inventory; the found index and row are
// thrown away.
bool BotCapReliefSeller::HasSellTarget(BotContext& context) const
{
    if (HasMergeCandidate(context))
        return false;
    int spellIndex = 0;
    SpecRow<SpellData> spell;
    return TryFindTarget(context, spellIndex, spell);
}

bool BotCapReliefSeller::TrySellOne(BotContext& context, std::string& summary)
{
    int spellIndex = 0;
    SpecRow<SpellData> spell;
    if (HasMergeCandidate(context) || !TryFindTarget(context, spellIndex, spell))
        return false;
    // Built at the first sale and reused. If the prices or the game info are missing, the method
    // leaves before any roll, carry or inventory change, and the next call tries again.
    if (!_priceCalculator) {
        const auto prices = context.SpecManager->GetSpecData<SpecData_SpellSellPrice>();
        const auto info = context.SpecManager->GetSpecData<SpecData_InGameInfo>();
        const SpecRow<InGameInfoData> row = info ? info->GetData() : SpecRow<InGameInfoData> {};
        if (!prices || !row)
            return false;
        _priceCalculator.emplace(prices, row->DefaultSummonCost, row->SummonIncreaseCost);
    }
    // Priced before the spell is removed, from the summon count and the current sell bonus.
    const SpellSellPrice price = _priceCalculator->GetPriceWithBonus(
        spell->SpellGrade, context.Inventory.SpellSummonCount, context.SlotEffects.GetSellBonusRate());
    const bool lucky = context.SlotEffects.RollSellLuckyStone(context.Random);
    int64_t stone = price.MagicStone;
    // Stones are paid whole and the remainder waits for later sales. With a fraction of 0.75 each
    // time, the first sale carries 0.75; the second reaches 1.5, pays 1 and carries 0.5.
    const float total = price.StoneFraction + _stoneBonusCarry;
    const int64_t whole = static_cast<int64_t>(total);
    if (whole >= 1) {
        stone += whole;
        _stoneBonusCarry = total - static_cast<float>(whole);
    } else {
        _stoneBonusCarry = total;
    }
    if (lucky)
        stone += 1;
    // Ledger and command use the same index, coin and stone amounts; change them together or the
    // bot's view drifts from what it submitted.
    context.Inventory.RemoveSpell(spellIndex, 1);
    context.Inventory.EarnCoin(price.Coin);
    context.Inventory.EarnMagicStone(stone);
    BotCommandBridge::SubmitSpellSell(context.PlayerIndex, spellIndex, 1, price.Coin, stone);
    if (context.Missions)
        context.Missions->NotifySell();
    summary = fmt::format(
        "Grade={}, Spell={}, +Coin={}, +Stone={}", static_cast<int>(spell->SpellGrade), spellIndex, price.Coin, stone);
    return true;
}

} // namespace Morvane::Template
