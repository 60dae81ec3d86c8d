/*
 * Picks the heroes a bot should work towards and writes their materials into the context as
 * protected spells with reserved counts. Refresh drives it: PickTargets ranks the preferred heroes
 * by how much of each recipe the inventory covers, then ReserveRecipe records each winner's needs.
 * Both steps go through CountRecipe, which refills one shared scratch map, so its contents hold
 * only until the next recipe is counted.
 */
#include "game/battle/bots/strategy/BotTargetHeroPlanner.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/SummonHeroDecisionParameters.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

BotTargetHeroPlanner::BotTargetHeroPlanner(
    std::shared_ptr<const SummonHeroDecisionParameters> summonParams, int targetCount)
    : _summonParams(std::move(summonParams))
    , _targetCount(targetCount)
{
}

void BotTargetHeroPlanner::Refresh(BotContext& context)
{
    // Leaves before anything is cleared, so a support bot's reservations survive.
    if (context.PlayType == EBotPlayType::Support)
        return;
    const auto heroes = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    _pickedHeroes.clear();
    if (heroes)
        PickTargets(context, *heroes);
    // Cleared even when the hero table is missing, so no reservation outlives the plan it came
    // from.
    context.ProtectedSpellIndices.clear();
    context.ReservedSpellCounts.clear();
    if (!heroes)
        return;
    for (const int hero : _pickedHeroes) {
        const SpecRow<HeroDefData> row = heroes->GetHeroData(hero);
        ReserveRecipe(context, row ? &*row : nullptr);
    }
}

void BotTargetHeroPlanner::PickTargets(const BotContext& context, const SpecData_HeroDef& heroes)
{
    _pickedHeroes.clear();
    if (!_summonParams)
        return;
    const auto& preferences = _summonParams->HeroPreferences();
    // Each round takes the best hero not yet picked, so the list is ordered from best to worst.
    // Equal progress goes to the higher weight, and a full tie to the earlier preference.
    for (int round = 0; round < _targetCount; ++round) {
        int best = -1;
        float bestProgress = 0.0f;
        int bestWeight = 0;
        for (const SummonHeroDecisionParameters::HeroPreference& preference : preferences) {
            const int hero = preference.HeroIndex();
            if (preference.Weight() < 1 || !context.IsPreferredHero(hero)
                || std::find(_pickedHeroes.begin(), _pickedHeroes.end(), hero) != _pickedHeroes.end())
                continue;
            const SpecRow<HeroDefData> row = heroes.GetHeroData(hero);
            const float progress = ComputeProgress(context, row ? &*row : nullptr);
            if (best < 0 || progress > bestProgress || (progress == bestProgress && preference.Weight() > bestWeight)) {
                best = hero;
                bestProgress = progress;
                bestWeight = preference.Weight();
            }
        }
        // No candidate is left, so there may be fewer targets than asked for.
        if (best < 0)
            return;
        _pickedHeroes.push_back(best);
    }
}

// A spell listed twice needs two copies: the recipe 5, 5, 7 becomes 5 twice and 7 once.
void BotTargetHeroPlanner::CountRecipe(const HeroDefData& hero)
{
    _recipeCounts.clear();
    for (const int spell : hero.SpellIndex)
        ++_recipeCounts[spell];
}

float BotTargetHeroPlanner::ComputeProgress(const BotContext& context, const HeroDefData* hero)
{
    if (!hero || hero->SpellIndex.empty())
        return 0.0f;
    CountRecipe(*hero);
    int covered = 0;
    for (const auto& [spell, needed] : _recipeCounts)
        covered += std::min(context.Inventory.GetSpellCount(spell), needed);
    return static_cast<float>(covered) / static_cast<float>(hero->SpellIndex.size());
}

void BotTargetHeroPlanner::ReserveRecipe(BotContext& context, const HeroDefData* hero)
{
    if (!hero || hero->SpellIndex.empty())
        return;
    CountRecipe(*hero);
    for (const auto& [spell, needed] : _recipeCounts) {
        context.ProtectedSpellIndices.insert(spell);
        int& reserved = context.ReservedSpellCounts[spell];
        // Two targets sharing a material need the larger count, not the sum.
        reserved = std::max(reserved, needed);
    }
}

} // namespace Morvane::Template
