/*
 * Turns the gamble table into one paid roll. CanExecute filters by cooldown, chance and room for
 * another spell, then asks BuildAffordableSlots for the rows within reach; Execute rebuilds that
 * list, lets PickSlotIndex choose by policy, takes the price and only then rolls. Rows travel
 * between the methods as positions in the table, so a position is meaningful only with the table
 * it was built from. The bot's inventory is changed first, and the simulation learns of the price
 * through one command at the end, or through none when the price is refunded.
 */
#include "game/battle/bots/decisions/GambleDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(Gamble, GambleDecision)
REGISTER_BOT_PARAMETERS(GambleDecisionParameters)

GambleDecision::GambleDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<GambleDecisionParameters>("GambleDecision", parameters))
{
}

// Without a co-op strategy the mode is Normal, so any other mode implies that CoopStrategy is set.
// BuildAffordableSlots relies on this.
ECoopGambleMode GambleDecision::ResolveCoopMode(BotContext& context)
{
    return context.CoopStrategy ? context.CoopStrategy->ResolveGambleMode(context) : ECoopGambleMode::Normal;
}

bool GambleDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager || BotContext::Now() - context.Memory.LastGambleTime < _params->DecisionCooldown())
        return false;
    // Only Normal mode leaves the tick to chance; the other modes go on to the remaining checks
    // without drawing a random number.
    if (ResolveCoopMode(context) == ECoopGambleMode::Normal
        && !(context.Random.Uniform() < _params->GambleChancePerTick()))
        return false;
    const auto info = context.SpecManager->GetSpecData<SpecData_InGameInfo>();
    // The info table is only tested for presence. A bot whose effective spell count has reached
    // the maximum stops here, because a win would have no slot to go to.
    if (!info || !info->GetData()
        || BotSpellSummonHelper::GetEffectiveSpellCount(context) >= context.SlotEffects.GetMaxSpellCount())
        return false;
    BuildAffordableSlots(context);
    return !_affordableIndices.empty();
}

void GambleDecision::BuildAffordableSlots(BotContext& context)
{
    // Clearing comes before the table checks, so a missing table leaves an empty list and not the
    // rows of an earlier build.
    _affordableIndices.clear();
    const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_InGameGambleChance>() : nullptr;
    const auto currencies
        = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_InGameCurrencyDef>() : nullptr;
    if (!table || !currencies)
        return;
    const bool gradeOnly = ResolveCoopMode(context) == ECoopGambleMode::GradeOnly;
    // CoopStrategy needs no null check here, since GradeOnly can only have come from a strategy.
    const ESpellGrade grade = gradeOnly ? context.CoopStrategy->Opening().GambleGrade() : ESpellGrade::None;
    const SpecRows<InGameGambleChanceData>& rows = table->datas;
    for (size_t i = 0; i < rows.size(); ++i) {
        const InGameGambleChanceData& row = rows[i];
        if (gradeOnly && row.SpellGrade != grade)
            continue;
        const SpecRow<InGameCurrencyDefData> currency = currencies->GetByCurrencyIdx(row.RewardIndex);
        // The reserve must be covered on top of the price, though it is not spent: a price of 50
        // with a reserve of 20 needs 70 in hand. The sum is made in 64 bits so that it cannot
        // overflow an int.
        if (currency
            && context.Inventory.EnoughCurrency(static_cast<int>(currency->CurrencyType),
                int64_t(row.MagicStoneCount) + _params->CurrencyReserveAmount()))
            _affordableIndices.push_back(i);
    }
}

// Scans the affordable rows once and returns a table position, or -1 for an empty list. Both
// comparisons are strict, so the earlier row wins a tie: for prices 30, 20, 20 the cheapest pick
// is the second row.
int GambleDecision::PickByCost(const SpecData_InGameGambleChance& table, bool cheapest) const
{
    int best = -1;
    for (const size_t index : _affordableIndices) {
        const int price = table.datas[index].MagicStoneCount;
        if (best < 0
            || (cheapest ? price < table.datas[size_t(best)].MagicStoneCount
                         : price > table.datas[size_t(best)].MagicStoneCount))
            best = static_cast<int>(index);
    }
    return best;
}

// Draws a number below the total weight and walks the rows until the running sum passes it. With
// weights 5, 3, 2 and a roll of 5, the first sum is 5, which is not greater, and the second is 8,
// so the second row is picked. The list must not be empty, which PickSlotIndex checks first.
int GambleDecision::PickByWeight(BotContext& context, const SpecData_InGameGambleChance& table) const
{
    int64_t total = 0;
    for (const size_t index : _affordableIndices)
        total += table.datas[index].Weight;
    // With no positive total there is nothing to draw from, so the first affordable row is taken.
    if (total < 1)
        return static_cast<int>(_affordableIndices.front());
    const int64_t roll = context.Random.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int64_t running = 0;
    for (const size_t index : _affordableIndices) {
        running += table.datas[index].Weight;
        if (running > roll)
            return static_cast<int>(index);
    }
    return static_cast<int>(_affordableIndices.back());
}

int GambleDecision::PickSlotIndex(BotContext& context, const SpecData_InGameGambleChance& table) const
{
    if (_affordableIndices.empty())
        return -1;
    using Policy = GambleDecisionParameters::SlotPickPolicy;
    // A policy without its own case is picked by weight.
    switch (_params->PickPolicy()) {
    case Policy::CheapestFirst:
        return PickByCost(table, true);
    case Policy::ExpensiveFirst:
        return PickByCost(table, false);
    case Policy::Random:
        return static_cast<int>(
            _affordableIndices[size_t(context.Random.Range(0, static_cast<int32_t>(_affordableIndices.size())))]);
    default:
        return PickByWeight(context, table);
    }
}

void GambleDecision::Execute(BotContext& context)
{
    // The picking below reads this list, so it is rebuilt against the inventory as it stands now
    // and not as CanExecute saw it.
    BuildAffordableSlots(context);
    const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_InGameGambleChance>() : nullptr;
    const auto currencies
        = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_InGameCurrencyDef>() : nullptr;
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    if (_affordableIndices.empty() || !table || !currencies || !spells)
        return;
    const int picked = PickSlotIndex(context, *table);
    if (picked < 0)
        return;
    const InGameGambleChanceData& row = table->datas[size_t(picked)];
    const SpecRow<InGameCurrencyDefData> currency = currencies->GetByCurrencyIdx(row.RewardIndex);
    if (!currency)
        return;
    // The pool of prizes is fetched before paying, so a grade without spells ends the attempt at
    // no cost.
    spells->GetSpellsByGrade(row.SpellGrade, _gradePoolCache);
    const int currencyType = static_cast<int>(currency->CurrencyType);
    // Spending is the last condition, tried only when the pool has something in it. Past this line
    // the price has left the bot's inventory, and each outcome below must account for it.
    if (_gradePoolCache.empty() || !context.Inventory.TrySpendCurrency(currencyType, row.MagicStoneCount))
        return;

    // Compared on a scale of 100: with a success percent of 30, a draw of 0.25 gives 25 and wins,
    // while 0.5 gives 50 and loses.
    const bool won = context.Random.Uniform() * 100 < context.SlotEffects.GetGambleSuccessPercent(row);
    // Wins and losses both start the cooldown. The early returns above do not, so an attempt that
    // never paid can be repeated at once.
    context.Memory.LastGambleTime = BotContext::Now();
    if (context.Missions)
        context.Missions->NotifyGamble(won, row.SpellGrade);
    const bool isCoin = currency->CurrencyType == ECurrencyType::Coin;
    // Any currency other than Coin is reported as MagicStone, and the refund below makes the same
    // split.
    const auto kind = static_cast<uint8_t>(isCoin ? EResourceKind::Coin : EResourceKind::MagicStone);
    if (won) {
        const SpecRow<SpellData> spell
            = _gradePoolCache[size_t(context.Random.Range(0, static_cast<int32_t>(_gradePoolCache.size())))];
        context.Inventory.AddSpell(spell->SpellIndex, spell->SkillIndex);
        const bool share = context.SlotEffects.RollLegendaryShare(*spell, context.Random);
        // The summon command carries the price and its kind, so a win sends no separate spend
        // command.
        BotCommandBridge::SubmitSpellSummon(context.PlayerIndex, spell->SpellIndex, spell->SkillIndex,
            context.SlotEffects.GetSpellCooldown(*spell), static_cast<uint8_t>(spell->SpellGrade),
            static_cast<uint8_t>(spell->SpellElement), false, row.MagicStoneCount, kind, share, 0);
        return;
    }
    // A refund puts the price back into the inventory and sends nothing, because the simulation
    // has not been told of the spending.
    if (context.SlotEffects.RollGambleRefund(context.Random)) {
        if (isCoin)
            context.Inventory.EarnCoin(row.MagicStoneCount);
        else
            context.Inventory.EarnMagicStone(row.MagicStoneCount);
        return;
    }
    BotCommandBridge::SubmitSpendResource(context.PlayerIndex, kind, row.MagicStoneCount);
}

} // namespace Morvane::Template
