/*
 * Chooses a spell to merge, then swaps three copies of it for one random spell of a higher grade.
 * CanExecute builds the candidate list, and Execute takes the front of that same list without
 * rebuilding it, so the two must run in that order with the inventory unchanged between them. With
 * a co-op strategy its merge policy names the source; otherwise the held spells are scored here.
 */
#include "game/battle/bots/decisions/MergeSpellDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_BOT_DECISION(MergeSpell, MergeSpellDecision)
REGISTER_BOT_PARAMETERS(MergeSpellDecisionParameters)

MergeSpellDecision::MergeSpellDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<MergeSpellDecisionParameters>("MergeSpellDecision", parameters))
{
}

bool MergeSpellDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager)
        return false;
    if (!(context.Random.Uniform() < _params->MergeChancePerTick()))
        return false;
    BuildCandidates(context);
    return !_candidateCache.empty();
}

void MergeSpellDecision::BuildCandidates(BotContext& context)
{
    _candidateCache.clear();
    // The strategy's answer is final: if it names no source the list stays empty, and the scoring
    // below is not used as a fallback.
    if (context.CoopStrategy) {
        if (const std::optional<int> source = context.CoopStrategy->MergePolicy().TryPickMergeSource(context))
            _candidateCache.push_back(*source);
        return;
    }
    const auto spells = context.SpecManager->GetSpecData<SpecData_Spell>();
    if (!spells)
        return;
    const bool reservationsCount
        = _params->PrioritizeHeroMaterials() && !context.ReservedSpellCounts.empty() && context.HeroMaterialsHeld();
    // The setting can raise the threshold but not lower it below the merge cost: a setting of 2
    // still asks for 3 copies.
    const int threshold = std::max(MERGE_COST, _params->MinSpellsToTriggerMerge());
    int bestScore = 0;
    for (const BotSpellEntry& entry : context.Inventory.Spells()) {
        if (context.PlayType == EBotPlayType::Support && context.SupportSpellIndices.count(entry.SpellIndex) > 0)
            continue;
        int reserved = 0;
        if (reservationsCount) {
            const auto found = context.ReservedSpellCounts.find(entry.SpellIndex);
            reserved = found == context.ReservedSpellCounts.end() ? 0 : found->second;
        }
        // Only copies beyond the reserved ones count: 5 held with 2 reserved leaves 3, just enough
        // for one merge at the lowest threshold.
        const int available = entry.Count - reserved;
        if (available < threshold)
            continue;
        const SpecRow<SpellData> row = spells->GetSpellData(entry.SpellIndex);
        // Spells of Mythic grade and above are left out, because Execute takes the grade one step
        // up from the source.
        if (!row || row->SpellGrade >= ESpellGrade::Mythic)
            continue;
        _candidateCache.push_back(entry.SpellIndex);
        // The bonus puts spells that no recipe reserves ahead of reserved ones: 4 free copies
        // score 10004, while 9 copies with 3 reserved score 6.
        const int score = available + (reserved == 0 ? 10000 : 0);
        if (score > bestScore) {
            // A new best is swapped to the front, which is the only place Execute reads. The rest
            // of the list is in no particular order.
            std::swap(_candidateCache.back(), _candidateCache.front());
            bestScore = score;
        }
    }
}

void MergeSpellDecision::Execute(BotContext& context)
{
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    if (!spells || _candidateCache.empty())
        return;
    const int sourceIndex = _candidateCache.front();
    const SpecRow<SpellData> source = spells->GetSpellData(sourceIndex);
    if (!source)
        return;
    ESpellGrade next = static_cast<ESpellGrade>(static_cast<int>(source->SpellGrade) + 1);
    ESpellGrade grade = context.SlotEffects.RollMergeGrade(next, context.Random);
    spells->GetSpellsByGrade(grade, _gradeSpellsCache);
    // The rolled grade may differ from the next one. If it has no spells, the plain next grade is
    // tried instead.
    if (_gradeSpellsCache.empty() && grade != next) {
        grade = next;
        spells->GetSpellsByGrade(grade, _gradeSpellsCache);
    }
    if (_gradeSpellsCache.empty())
        return;
    const SpecRow<SpellData> result
        = _gradeSpellsCache[size_t(context.Random.Range(0, static_cast<int32_t>(_gradeSpellsCache.size())))];
    // Nothing is taken before a result is certain, so the returns above leave the inventory
    // untouched. From here the inventory and the command must describe the same trade.
    context.Inventory.RemoveSpell(sourceIndex, MERGE_COST);
    context.Inventory.AddSpell(result->SpellIndex, result->SkillIndex);
    BotCommandBridge::SubmitSpellMerge(context.PlayerIndex, sourceIndex, result->SpellIndex, result->SkillIndex,
        context.SlotEffects.GetSpellCooldown(*result), static_cast<uint8_t>(result->SpellGrade),
        static_cast<uint8_t>(result->SpellElement));
}

} // namespace Morvane::Template
