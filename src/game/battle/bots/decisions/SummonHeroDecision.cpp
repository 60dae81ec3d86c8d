/*
 * Summons a hero whose whole recipe lies in the bot's inventory. CanExecute checks cooldown and
 * free space and fills the candidate list; Execute draws from that same list without rebuilding
 * it, so the two must run in this order. Execute then checks ban, row and materials again before
 * the spells are taken and the command is sent. The material cache is scratch space holding the
 * recipe of the last hero looked at.
 */
#include "game/battle/bots/decisions/SummonHeroDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(SummonHero, SummonHeroDecision)
REGISTER_BOT_PARAMETERS(SummonHeroDecisionParameters)

SummonHeroDecision::SummonHeroDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<SummonHeroDecisionParameters>("SummonHeroDecision", parameters))
{
}

float SummonHeroDecision::GetEffectiveCooldown(const BotContext& context) const
{
    const float cooldown = _params->SummonCooldown();
    // An attack bot's wait is scaled: a cooldown of 10 with a multiplier of 0.5 becomes 5. Without
    // play type parameters it stays unscaled.
    if (context.PlayType == EBotPlayType::Attack && context.PlayTypeParams)
        return cooldown * context.PlayTypeParams->AttackSummonCooldownMultiplier();
    return cooldown;
}

bool SummonHeroDecision::HasAvailableCellInBotArea(const BotContext& context)
{
    return context.HasFreeHeroCell();
}

bool SummonHeroDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager || !context.MapService)
        return false;
    if (BotContext::Now() - context.Memory.LastHeroSummonTime < GetEffectiveCooldown(context))
        return false;
    if (!HasAvailableCellInBotArea(context))
        return false;
    BuildSummonableCandidates(context);
    return !_summonableCandidates.empty();
}

void SummonHeroDecision::BuildMaterialCache(const std::vector<int>& recipe)
{
    _materialCache.clear();
    // A recipe may name a spell more than once, so copies are added up: {3, 3, 7} becomes 3 twice
    // and 7 once. Checking entry by entry would accept a single copy of 3.
    for (const int spell : recipe)
        ++_materialCache[spell];
}

bool SummonHeroDecision::HasAllMaterials(const BotContext& context) const
{
    // An empty recipe passes, as there is nothing to lack.
    for (const auto& [spell, needed] : _materialCache)
        if (context.Inventory.GetSpellCount(spell) < needed)
            return false;
    return true;
}

bool SummonHeroDecision::CanField(const BotContext& context, const SpecData_HeroDef& heroes, int heroIndex)
{
    if (PvpBanViewUtility::IsHeroBanned(heroIndex))
        return false;
    const SpecRow<HeroDefData> row = heroes.GetHeroData(heroIndex);
    if (!row)
        return false;
    // This replaces the cached recipe, so after a run over several heroes the cache belongs to the
    // last one that got this far.
    BuildMaterialCache(row->SpellIndex);
    return HasAllMaterials(context);
}

void SummonHeroDecision::BuildSummonableCandidates(BotContext& context)
{
    // Cleared before the table check, so a missing table leaves no candidates from an earlier
    // tick.
    _summonableCandidates.clear();
    const auto heroes = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    if (!heroes)
        return;
    // Support bots skip the preference list and its weights altogether.
    if (context.PlayType == EBotPlayType::Support) {
        BuildSupportCandidates(context, *heroes);
        return;
    }
    for (const SummonHeroDecisionParameters::HeroPreference& preference : _params->HeroPreferences()) {
        if (preference.Weight() <= 0 || !context.IsPreferredHero(preference.HeroIndex()))
            continue;
        if (CanField(context, *heroes, preference.HeroIndex()))
            _summonableCandidates.push_back(preference.HeroIndex());
    }
}

void SummonHeroDecision::BuildSupportCandidates(BotContext& context, const SpecData_HeroDef& heroes)
{
    // Without play type parameters the cap is 0, and the count can never be below it, so no
    // support hero is fielded.
    const int cap = context.PlayTypeParams ? context.PlayTypeParams->MaxSupportHeroCount() : 0;
    if (context.SupportHeroIndices.empty() || CountSupportHeroesOnBoard(context, heroes) >= cap)
        return;
    for (const int support : context.SupportHeroIndices) {
        // Candidates are base heroes, since it is the base hero's recipe that must be complete.
        const int hero = heroes.GetBaseHeroIdx(support);
        if (CanField(context, heroes, hero))
            _summonableCandidates.push_back(hero);
    }
}

int SummonHeroDecision::CountSupportHeroesOnBoard(const BotContext& context, const SpecData_HeroDef& heroes)
{
    int count = 0;
    // Board heroes are reduced to their base index first, so other forms of a support hero also
    // count towards the cap.
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots())
        if (context.IsSupportHero(heroes.GetBaseHeroIdx(hero.HeroIndex)))
            ++count;
    return count;
}

int SummonHeroDecision::GetHeroWeight(int heroIndex) const
{
    // The first entry for a hero sets its weight; an unlisted hero weighs 0.
    for (const SummonHeroDecisionParameters::HeroPreference& preference : _params->HeroPreferences())
        if (preference.HeroIndex() == heroIndex)
            return preference.Weight();
    return 0;
}

int SummonHeroDecision::PickHeroByPreference(BotContext& context) const
{
    if (_summonableCandidates.empty())
        return -1;
    // Support candidates need not appear in the preferences, so weights would say nothing about
    // them and each entry gets the same chance.
    if (context.PlayType == EBotPlayType::Support)
        return _summonableCandidates[size_t(
            context.Random.Range(0, static_cast<int32_t>(_summonableCandidates.size())))];
    int64_t total = 0;
    for (const int hero : _summonableCandidates)
        total += GetHeroWeight(hero);
    // Without any weight to draw on, the first candidate is taken.
    if (total < 1)
        return _summonableCandidates.front();
    // Range takes 32-bit bounds, hence the clamp on the 64-bit total. With weights 3 and 1, rolls
    // 0 to 2 pick the first hero, as the running sum 3 exceeds them, and roll 3 picks the second.
    const int64_t roll = context.Random.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int64_t running = 0;
    for (const int hero : _summonableCandidates) {
        running += GetHeroWeight(hero);
        if (running > roll)
            return hero;
    }
    return _summonableCandidates.back();
}

void SummonHeroDecision::Execute(BotContext& context)
{
    const int hero = PickHeroByPreference(context);
    // The list dates from CanExecute, so the ban is checked again at the moment of use.
    if (hero < 0 || PvpBanViewUtility::IsHeroBanned(hero))
        return;
    const auto heroes = context.SpecManager->GetSpecData<SpecData_HeroDef>();
    const SpecRow<HeroDefData> row = heroes ? heroes->GetHeroData(hero) : SpecRow<HeroDefData> {};
    if (!row)
        return;
    // The cache must be rebuilt for the chosen hero, because candidate building left another
    // recipe in it; SubmitSummon takes the spells from this cache.
    BuildMaterialCache(row->SpellIndex);
    if (!HasAllMaterials(context))
        return;
    // The cell serves only as a condition: if the placement strategy finds none, nothing is spent
    // and the cooldown does not start.
    const Engine::Ref<MapCell> cell = _placement.PickCell(context, _params->Strategy());
    if (!cell)
        return;
    SubmitSummon(context, hero, *row, _materialCache);
    context.Memory.LastHeroSummonTime = BotContext::Now();
}

void SummonHeroDecision::SubmitSummon(
    BotContext& context, int heroIndex, const HeroDefData& hero, const std::map<int, int>& materials)
{
    std::vector<int> indices;
    std::vector<int> counts;
    // Both lists are filled in the same pass, so equal positions describe the same spell and its
    // number of copies.
    for (const auto& [spell, needed] : materials) {
        context.Inventory.RemoveSpell(spell, needed);
        indices.push_back(spell);
        counts.push_back(needed);
    }
    const HeroSpawnStats stats(*context.StatCalculator, hero, context.PlayerIndex);
    // The command carries no cell: the simulation places the hero.
    BotCommandBridge::SubmitHeroSummon(context.PlayerIndex, heroIndex, hero.DefaultSkillIndex, stats, indices, counts);
    context.SlotEffects.GrantHeroSummonMagicStone(context.Inventory);
}

} // namespace Morvane::Template
