/*
 * Runs a bot's spell summon from the checks to the submitted command. Price and room are tested
 * first, then a grade is rolled by weight and a spell is drawn from that grade. The bot's own
 * ledger is updated at once, before the command goes to the simulation, so a second summon in the
 * same tick already sees the higher price and the fuller board.
 */
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotSummonSpendTracker.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/ISpellChanceSpec.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/state/SpellSlotComponent.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

bool BotSpellSummonHelper::IsAtMaxSpellCount(const BotContext& context)
{
    return GetEffectiveSpellCount(context) >= context.SlotEffects.GetMaxSpellCount();
}

int BotSpellSummonHelper::GetEffectiveSpellCount(const BotContext& context)
{
    // Where the two counts differ, the fuller one is believed: 12 in the ledger and 10 on the
    // board count as 12.
    return std::max(context.Inventory.SpellCount, CountBoardSpells(context.PlayerIndex));
}

int BotSpellSummonHelper::CountBoardSpells(int playerIndex)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return 0;
    int count = 0;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        // The slot component numbers players from one, so the bot in slot 0 owns the slots marked
        // 1.
        if (slot.PlayerIndex == playerIndex + 1)
            count += slot.Count;
    });
    return count;
}

// With a base of 20 and an increase of 10, the fourth summon costs 20 + 10 * 3 = 50. The sum is
// done in 64 bits so that a long battle cannot overflow it.
int64_t BotSpellSummonHelper::GetSummonCost(const BotContext& context)
{
    const auto info = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_InGameInfo>() : nullptr;
    const SpecRow<InGameInfoData> row = info ? info->GetData() : SpecRow<InGameInfoData> {};
    if (!row)
        return -1;
    return int64_t(row->DefaultSummonCost) + int64_t(row->SummonIncreaseCost) * context.Inventory.SpellSummonCount;
}

bool BotSpellSummonHelper::CanSummon(const BotContext& context)
{
    const int64_t cost = GetSummonCost(context);
    // The negative cost has to be ruled out first, since it stands for missing settings and not
    // for a price.
    return cost >= 0 && !IsAtMaxSpellCount(context) && context.Inventory.EnoughCoin(cost);
}

// Each grade owns a stretch of the total as wide as its weight, and the roll falls into one of
// them. With weights 70, 20, 10, 0, 0, 0, a roll of 69 gives the first grade and a roll of 70 the
// second.
ESpellGrade BotSpellSummonHelper::RollGrade(const ISpellChanceData& chance, BotRandom& random)
{
    const int weights[] = { chance.GradeCommon_Weight, chance.GradeUnCommon_Weight, chance.GradeRare_Weight,
        chance.GradeEpic_Weight, chance.GradeLegendary_Weight, chance.GradeMythic_Weight };
    int64_t total = 0;
    for (const int weight : weights)
        total += weight;
    // Without any weight the answer is Common and no random number is drawn.
    if (total <= 0)
        return ESpellGrade::Common;
    // The generator takes a 32-bit bound, so a larger total is cut to fit.
    const int64_t roll = random.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int64_t running = 0;
    for (int grade = 0; grade < 6; ++grade) {
        running += weights[grade];
        // The comparison is strict, so a grade of weight 0 cannot be hit.
        if (running > roll)
            return static_cast<ESpellGrade>(grade + 1);
    }
    return ESpellGrade::Mythic;
}

bool BotSpellSummonHelper::TrySummonRandomSpell(BotContext& context, std::string& summary)
{
    // CanSummon fails without a spec manager, which is why the manager is used unchecked below.
    if (!CanSummon(context) || !context.SpellChanceProvider)
        return false;
    const auto spells = context.SpecManager->GetSpecData<SpecData_Spell>();
    if (!spells)
        return false;
    const SpecRow<ISpellChanceData> chance
        = context.SpellChanceProvider->GetClampedData(context.Inventory.SpellSummonLevel);
    if (!chance)
        return false;
    const ESpellGrade grade = RollGrade(*chance, context.Random);
    spells->GetSpellsByGrade(grade, GradeSpellsCache);
    // A grade without spells ends the attempt before anything is paid, though the grade roll has
    // already used up a draw.
    if (GradeSpellsCache.empty())
        return false;
    const SpecRow<SpellData> spell
        = GradeSpellsCache[size_t(context.Random.Range(0, static_cast<int32_t>(GradeSpellsCache.size())))];

    // The cost must be read before the summon count goes up, or the bot would pay the price of the
    // following summon.
    const int64_t cost = GetSummonCost(context);
    context.Inventory.TrySpendCoin(cost);
    context.Inventory.AddSpell(spell->SpellIndex, spell->SkillIndex);
    context.Inventory.IncrementSpellSummonCount();
    // The request number ties the submitted command to the spending noted in the tracker; 0 is
    // sent when there is no tracker.
    const int requestId = context.SpendTracker ? context.SpendTracker->Register(spell->SpellIndex, cost) : 0;
    // This roll comes after the grade and spell draws from the same generator. Changing their
    // order would change the results for a given seed.
    const bool share = context.SlotEffects.RollLegendaryShare(*spell, context.Random);
    BotCommandBridge::SubmitSpellSummon(context.PlayerIndex, spell->SpellIndex, spell->SkillIndex,
        context.SlotEffects.GetSpellCooldown(*spell), static_cast<uint8_t>(spell->SpellGrade),
        static_cast<uint8_t>(spell->SpellElement), true, 0, 0, share, requestId);
    if (context.Missions)
        context.Missions->NotifyNormalSummon(grade);
    summary = fmt::format("Grade={}, Spell={}, Cost={}", static_cast<int>(grade), spell->SpellIndex, cost);
    return true;
}

} // namespace Morvane::Template
