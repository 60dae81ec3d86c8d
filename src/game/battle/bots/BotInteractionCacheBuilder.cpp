/*
 * Gathers seed heroes from three sources in a fixed order, namely the profile's summon
 * preferences, the support heroes and a replay script, and passes them to the context's
 * interaction cache. AddSeed is the single gate into the list, so a hero named by several sources
 * stays at its first position. The cache then explores outward from these seeds and loads the
 * skill templates itself.
 */
#include "game/battle/bots/BotInteractionCacheBuilder.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/SummonHeroDecisionParameters.h"
#include "game/battle/bots/replay/BotReplayGuideBinder.h"
#include "game/battle/bots/replay/BotReplayScript.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"

#include <algorithm>
#include <set>

namespace Morvane::Template {

BotInteractionCacheBuilder::BotInteractionCacheBuilder(
    BotContext& context, std::shared_ptr<SpecDataManager> specManager, const BotReplayGuideBinder& replayBinder)
    : _context(context)
    , _specManager(std::move(specManager))
    , _replayBinder(replayBinder)
{
}

Engine::Task<> BotInteractionCacheBuilder::BuildAsync()
{
    const auto heroes = _specManager ? _specManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    const auto skills = _specManager ? _specManager->GetSpecData<SpecData_Skill>() : nullptr;
    const Engine::Ref<IPrefabService> prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>();
    std::vector<int> seeds;
    // If a table or the template service is absent the seeds stay uncollected, since the cache
    // build would stop before using them.
    if (heroes && skills && prefabs)
        seeds = CollectSeeds();
    // An empty seed list ends the build at once with an empty, ready cache.
    return _context.InteractionCache->BuildAsync(std::move(seeds), heroes, skills, prefabs);
}

std::vector<int> BotInteractionCacheBuilder::CollectSeeds() const
{
    std::vector<int> seeds;
    for (const BotBehaviorProfile::DecisionEntry& entry : _context.Profile.EnabledDecisions()) {
        // The cast gives null for other decisions' parameters and for an entry without any, so
        // just summon entries contribute.
        const auto summon = std::dynamic_pointer_cast<SummonHeroDecisionParameters>(entry.Parameters());
        if (!entry.IsEnabled() || !summon)
            continue;
        // Weight 0 keeps a hero out of the seeds even if the context prefers it.
        for (const SummonHeroDecisionParameters::HeroPreference& preference : summon->HeroPreferences())
            if (preference.Weight() >= 1 && _context.IsPreferredHero(preference.HeroIndex()))
                AddSeed(seeds, preference.HeroIndex());
    }
    if (_context.PlayType == EBotPlayType::Support)
        for (const int hero : _context.SupportHeroIndices)
            AddSeed(seeds, hero);
    SeedReplayScriptHeroes(seeds);
    return seeds;
}

void BotInteractionCacheBuilder::SeedReplayScriptHeroes(std::vector<int>& seeds) const
{
    // The set drops repeats within a script and yields its heroes in ascending index order.
    std::set<int> heroes;
    const auto& script = BotMatchSession::ReplayScriptData();
    // An empty match script counts as none, which lets a PvP bot fall back to its lane's script.
    if (script && !script->commands.empty())
        BotReplayScript::CollectHeroIndices(script->commands, heroes);
    else if (_context.IsPvp)
        if (const auto slotScript = _replayBinder.TryGetPvpSlotScript(); slotScript && slotScript->Commands)
            BotReplayScript::CollectHeroIndices(*slotScript->Commands, heroes);
    for (const int hero : heroes)
        AddSeed(seeds, hero);
}

void BotInteractionCacheBuilder::AddSeed(std::vector<int>& seeds, int heroIndex)
{
    if (std::find(seeds.begin(), seeds.end(), heroIndex) == seeds.end())
        seeds.push_back(heroIndex);
}

} // namespace Morvane::Template
