/*
 * Chooses which spell to merge or to sell from the bot's inventory, without carrying out either.
 * Both pickers first refresh the hero plan, then walk the inventory once and keep the best
 * candidate so far. Merging weighs how many copies must stay, while selling looks at whether a
 * spell is reserved and at its grade. An empty result means there is no candidate or no spell
 * table.
 */
#include "game/battle/bots/strategy/BotMergePolicy.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"
#include "game/battle/bots/strategy/BotCoopStrategyProfile.h"
#include "game/battle/bots/strategy/BotTargetHeroPlanner.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <algorithm>

namespace Morvane::Template {

BotMergePolicy::BotMergePolicy(
    std::shared_ptr<const BotCoopStrategyProfile> profile, std::shared_ptr<BotTargetHeroPlanner> planner)
    : _profile(std::move(profile))
    , _heroPlanner(std::move(planner))
{
}

// Both pickers may run in the same frame, so the time of the last refresh is remembered and the
// planner runs once per time value.
void BotMergePolicy::RefreshPlan(BotContext& context)
{
    const float now = BotContext::Now();
    if (now == _lastPlanTime)
        return;
    _lastPlanTime = now;
    if (_heroPlanner)
        _heroPlanner->Refresh(context);
}

bool BotMergePolicy::IsSupportKept(const BotContext& context, int spellIndex) const
{
    return context.PlayType == EBotPlayType::Support && context.IsSupportSpell(spellIndex);
}

bool BotMergePolicy::IsKeptSpell(int spellIndex) const
{
    return spellIndex == _profile->StunSpellIndex() || spellIndex == _profile->ShieldSpellIndex();
}

bool BotMergePolicy::IsShieldFull(const BotContext& context) const
{
    // With no life and no shield this is true as well, since the comparison includes equality.
    return context.Perception.CurrentShield() >= context.Perception.CurrentLife();
}

// Says how many copies must stay and in which group the spell competes. An ordinary spell keeps
// nothing; hero material keeps its reserved number, so 5 copies with 2 reserved leave 3 to spare.
// A full board releases all of them, as merging is then allowed to use up reserves.
BotMergePolicy::Keep BotMergePolicy::GetKeepCount(
    const BotContext& context, int spellIndex, int count, bool boardFull) const
{
    const auto found = context.ReservedSpellCounts.find(spellIndex);
    const bool isReserved = found != context.ReservedSpellCounts.end();
    const int reserved = isReserved ? found->second : 0;
    if (!IsKeptSpell(spellIndex)) {
        if (!isReserved)
            return { 0, GroupNormal };
        return { boardFull ? 0 : reserved, GroupHeroMaterial };
    }
    if (boardFull)
        return { 0, GroupKept };
    // With a limit of 6, 9 shield copies keep 6 and spare 3; once the shield is full, only
    // reserved copies stay. The stun spell skips this step and keeps its whole count.
    if (spellIndex == _profile->ShieldSpellIndex())
        count = IsShieldFull(context) ? 0 : std::min(_profile->ShieldKeepMax(), count);
    return { isReserved ? std::max(count, reserved) : count, GroupKept };
}

// The lowest group wins, and within a group the spell with the most spare copies; equal spares
// leave the earlier entry in place. Spells above Legendary are passed over.
std::optional<int> BotMergePolicy::TryPickMergeSource(BotContext& context)
{
    RefreshPlan(context);
    const bool boardFull = BotSpellSummonHelper::IsAtMaxSpellCount(context);
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    if (!spells)
        return std::nullopt;
    std::optional<int> best;
    int bestGroup = 0;
    int bestSpare = 0;
    for (const BotSpellEntry& entry : context.Inventory.Spells()) {
        if (IsSupportKept(context, entry.SpellIndex))
            continue;
        const SpecRow<SpellData> row = spells->GetSpellData(entry.SpellIndex);
        if (!row || row->SpellGrade > ESpellGrade::Legendary)
            continue;
        const Keep keep = GetKeepCount(context, entry.SpellIndex, entry.Count, boardFull);
        // Can be negative when more copies are reserved than owned; the check against MergeCost
        // then drops the spell.
        const int spare = entry.Count - keep.Count;
        if (spare < MergeCost)
            continue;
        if (!best || keep.Group < bestGroup || (keep.Group == bestGroup && spare > bestSpare)) {
            best = entry.SpellIndex;
            bestGroup = keep.Group;
            bestSpare = spare;
        }
    }
    return best;
}

std::optional<int> BotMergePolicy::TryPickSellTarget(BotContext& context, SpecRow<SpellData>& spell)
{
    RefreshPlan(context);
    // Cleared first, so the caller never gets a row left from before when nothing is picked.
    spell = {};
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    if (!spells)
        return std::nullopt;
    std::optional<int> best;
    bool bestIsMaterial = false;
    for (const BotSpellEntry& entry : context.Inventory.Spells()) {
        if (entry.Count < 1 || IsSupportKept(context, entry.SpellIndex))
            continue;
        const SpecRow<SpellData> row = spells->GetSpellData(entry.SpellIndex);
        if (!row)
            continue;
        const bool isMaterial
            = context.ReservedSpellCounts.count(entry.SpellIndex) > 0 && !IsKeptSpell(entry.SpellIndex);
        // Spells that are not hero material go first, whatever their grade: an unreserved
        // Legendary is picked before reserved Epic material. Within the same kind the lower grade
        // wins. The test of best comes first because spell has no row to read until something is
        // picked.
        const bool replaces = !best || (bestIsMaterial && !isMaterial)
            || (bestIsMaterial == isMaterial && row->SpellGrade < spell->SpellGrade);
        if (replaces) {
            best = entry.SpellIndex;
            bestIsMaterial = isMaterial;
            spell = row;
        }
    }
    return best;
}

} // namespace Morvane::Template
