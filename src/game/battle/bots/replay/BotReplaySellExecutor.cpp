/*
 * Sells one copy of a spell from the bot's inventory and submits the sale as a command. The checks
 * come first, so a sale without a table row, a held copy or a price leaves the inventory as it
 * was. The price then gains the whole stones from the saved fraction and the lucky stone, and the
 * same final amounts go to the inventory and into the command. The saved fraction belongs to the
 * instance, so it adds up only across sales made through the same executor.
 */
#include "game/battle/bots/replay/BotReplaySellExecutor.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"

#include <cmath>

namespace Morvane::Template {

void BotReplaySellExecutor::Execute(BotContext& context, int spellIndex)
{
    if (!context.SpecManager)
        return;
    const auto spells = context.SpecManager->GetSpecData<SpecData_Spell>();
    const SpecRow<SpellData> spell = spells ? spells->GetSpellData(spellIndex) : SpecRow<SpellData>();
    if (!spell || context.Inventory.GetSpellCount(spellIndex) <= 0)
        return;
    // Built on the first sale that finds its tables and kept from then on; while they are missing
    // it stays empty, so the next sale tries again.
    if (!_priceCalculator) {
        const auto prices = context.SpecManager->GetSpecData<SpecData_SpellSellPrice>();
        const auto info = context.SpecManager->GetSpecData<SpecData_InGameInfo>();
        const SpecRow<InGameInfoData> row = info ? info->GetData() : SpecRow<InGameInfoData>();
        if (!prices || !row)
            return;
        _priceCalculator.emplace(prices, row->DefaultSummonCost, row->SummonIncreaseCost);
    }
    SpellSellPrice price = _priceCalculator->GetPriceWithBonus(
        spell->SpellGrade, context.Inventory.SpellSummonCount, context.SlotEffects.GetSellBonusRate());
    const int64_t lucky = context.SlotEffects.RollSellLuckyStone(context.Random) ? 1 : 0;
    const float carry = price.StoneFraction + _stoneBonusCarry;
    const float whole = std::trunc(carry);
    // Only whole stones are paid out and the rest waits for a later sale: a saved 0.75 plus a
    // fraction of 0.5 makes 1.25, which pays 1 and keeps 0.25.
    if (whole >= 1.0f) {
        _stoneBonusCarry = carry - whole;
        price.MagicStone += static_cast<int64_t>(whole);
    } else {
        _stoneBonusCarry = carry;
    }
    // Added apart from the carry, so a lucky stone leaves the saved fraction alone.
    price.MagicStone += lucky;
    context.Inventory.RemoveSpell(spellIndex, 1);
    context.Inventory.EarnCoin(price.Coin);
    context.Inventory.EarnMagicStone(price.MagicStone);
    BotCommandBridge::SubmitSpellSell(context.PlayerIndex, spellIndex, 1, price.Coin, price.MagicStone);
    if (context.Missions)
        context.Missions->AccumulateType(EInGameMissionType::SellCount);
}

} // namespace Morvane::Template
