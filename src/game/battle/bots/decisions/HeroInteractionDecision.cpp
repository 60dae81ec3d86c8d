/*
 * Finds a hero whose skill offers an interaction the parameters allow, and passes it to the
 * handler for that interaction's type. TryPick filters the heroes in snapshot order and
 * TryFindInteraction walks the skills of each; CanExecute only asks whether a pick exists, and
 * Execute picks again before acting. Waiting times live in the bot's memory under a key made from
 * the hero's entity, while overrides are looked up by hero index. TryExecuteSpecific is a separate
 * way in that shares the handlers but not the filters.
 */
#include "game/battle/bots/decisions/HeroInteractionDecision.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/decisions/handlers/FlameApotheosisInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/FlameUpgradeInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/HammerEnhanceInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/HeroTransformInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/SodaZoneChangeInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/SpellSacrificeInteractionHandler.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_BOT_DECISION(HeroInteraction, HeroInteractionDecision)
REGISTER_BOT_PARAMETERS(HeroInteractionDecisionParameters)

const HeroInteractionDecisionParameters::HeroInteractionEntry* HeroInteractionDecisionParameters::FindOverride(
    int heroIdx) const
{
    // When a hero is listed twice, the first entry wins.
    for (const HeroInteractionEntry& entry : HeroOverrides())
        if (entry.HeroIdx == heroIdx)
            return &entry;
    return nullptr;
}

bool HeroInteractionDecisionParameters::IsTypeAllowed(EHeroInteractionType type) const
{
    // Each type with a switch has a normal flag and a first-play flag, and Pick chooses between
    // the two. Reinforce has no flag and is always allowed. A type without a case is refused, so a
    // new one must be added here before TryPick can use it.
    switch (type) {
    case EHeroInteractionType::Overclock:
        return Pick(_allowOverclock, _firstPlayAllowOverclock);
    case EHeroInteractionType::IronManTransform:
        return Pick(_allowIronManTransform, _firstPlayAllowIronManTransform);
    case EHeroInteractionType::HammerEnhance:
        return Pick(_allowHammerEnhance, _firstPlayAllowHammerEnhance);
    case EHeroInteractionType::FlameUpgrade:
        return Pick(_allowFlameUpgrade, _firstPlayAllowFlameUpgrade);
    case EHeroInteractionType::MythicApotheosis:
        return Pick(_allowMythicApotheosis, _firstPlayAllowMythicApotheosis);
    case EHeroInteractionType::SpellSacrifice:
        return Pick(_allowSpellSacrifice, _firstPlayAllowSpellSacrifice);
    case EHeroInteractionType::Reinforce:
        return true;
    default:
        return false;
    }
}

HeroInteractionDecision::HeroInteractionDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<HeroInteractionDecisionParameters>("HeroInteractionDecision", parameters))
    , _handlers { std::make_unique<HeroTransformInteractionHandler>(),
        std::make_unique<HammerEnhanceInteractionHandler>(), std::make_unique<FlameUpgradeInteractionHandler>(),
        std::make_unique<FlameApotheosisInteractionHandler>(), std::make_unique<SpellSacrificeInteractionHandler>(),
        std::make_unique<SodaZoneChangeInteractionHandler>() }
{
}

const IBotInteractionHandler* HeroInteractionDecision::FindHandler(EHeroInteractionType type) const
{
    // The array order decides when two handlers match the same type. The returned pointer stays
    // owned by this decision.
    for (const auto& handler : _handlers)
        if (handler->Matches(type))
            return handler.get();
    return nullptr;
}

float HeroInteractionDecision::GetCooldown(int heroIdx) const
{
    const auto* entry = _params->FindOverride(heroIdx);
    // A negative override means that none is set, while zero is a real value: -1 falls back to
    // PerHeroCooldown, and 0 lets the hero act again without waiting. The wave and chance
    // overrides in TryPick follow the same convention.
    return entry && entry->CooldownOverride >= 0 ? entry->CooldownOverride : _params->PerHeroCooldown();
}

bool HeroInteractionDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager || context.InteractionCache->EntryCount() == 0
        || context.Perception.HeroSnapshots().empty() || context.Perception.CurrentWave() < _params->MinWaveToStart())
        return false;
    return TryPick(context).has_value();
}

bool HeroInteractionDecision::TryFindInteraction(BotContext& context, const HeroDefData& row, const HeroSnapshot& hero,
    BotInteractionEntry& entry, const IBotInteractionHandler*& handler) const
{
    // Skills are tried in the row's order and the first acceptable one wins. The candidate is kept
    // local, so entry and handler are written only on success.
    for (const int skill : row.skillIndex) {
        BotInteractionEntry candidate;
        if (!context.InteractionCache->TryGet(skill, candidate) || candidate.Type == EHeroInteractionType::None
            || !_params->IsTypeAllowed(candidate.Type))
            continue;
        const IBotInteractionHandler* found = FindHandler(candidate.Type);
        // The handler has the last word on whether this hero can act now; a refusal moves on to
        // the hero's next skill.
        if (!found || !found->CanHandle(context, hero, candidate, *_params))
            continue;
        entry = candidate;
        handler = found;
        return true;
    }
    return false;
}

std::optional<HeroInteractionDecision::Pick> HeroInteractionDecision::TryPick(BotContext& context) const
{
    // SpecManager must be set by this point; CanExecute tests it before its own call.
    const auto heroes = context.SpecManager->GetSpecData<SpecData_HeroDef>();
    if (!heroes)
        return std::nullopt;
    const float now = BotContext::Now();
    const int wave = context.Perception.CurrentWave();
    // The first hero to pass every test is returned, so heroes early in the snapshots take
    // precedence over later ones.
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots()) {
        const SpecRow<HeroDefData> row = heroes->GetHeroData(hero.HeroIndex);
        if (!row || row->skillIndex.empty())
            continue;
        const auto* overrides = _params->FindOverride(hero.HeroIndex);
        if (overrides && overrides->Skip)
            continue;
        const int key = BotHeroKey(hero.Entity);
        if (now < context.Memory.GetHeroNextInteractionTime(key))
            continue;
        const int minWave
            = overrides && overrides->MinWaveOverride >= 0 ? overrides->MinWaveOverride : _params->MinWaveToStart();
        if (wave < minWave)
            continue;
        // The handler stays null until TryFindInteraction succeeds, so a returned pick always
        // carries one.
        Pick pick { hero, {}, nullptr, key };
        if (!TryFindInteraction(context, *row, hero, pick.Entry, pick.Handler))
            continue;
        // The chance is rolled last, so a hero with nothing to do uses up no random number. A
        // failed roll passes the turn to the next hero and does not end the search.
        // ImmediateWhenReady skips the roll, and with it any chance override.
        if (!_params->ImmediateWhenReady()) {
            const float chance
                = overrides && overrides->ChanceOverride >= 0 ? overrides->ChanceOverride : _params->BaseChance();
            if (!(context.Random.Uniform() < chance))
                continue;
        }
        return pick;
    }
    return std::nullopt;
}

void HeroInteractionDecision::Execute(BotContext& context)
{
    // The pick is made afresh, since CanExecute keeps only its yes or no. If nothing is found this
    // time, no handler runs and no cooldown is set.
    const std::optional<Pick> pick = TryPick(context);
    if (!pick)
        return;
    pick->Handler->Execute(context, pick->Hero, pick->Entry, *_params);
    // The hero waits its cooldown whatever the handler made of it.
    context.Memory.SetHeroNextInteractionTime(pick->HeroKey, BotContext::Now() + GetCooldown(pick->Hero.HeroIndex));
}

// Goes straight from the skill to its handler: waves, cooldowns, chance, the Skip override,
// IsTypeAllowed and CanHandle are not consulted, and no cooldown is set afterwards.
bool HeroInteractionDecision::TryExecuteSpecific(
    BotContext& context, int heroIndex, int skillIndex, int forcedResult, int forcedPayload)
{
    BotInteractionEntry entry;
    if (!context.InteractionCache->TryGet(skillIndex, entry) || entry.Type == EHeroInteractionType::None)
        return false;
    const IBotInteractionHandler* handler = FindHandler(entry.Type);
    const auto heroes = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    if (!handler || !heroes)
        return false;
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots()) {
        if (heroes->GetBaseHeroIdx(hero.HeroIndex) != heroes->GetBaseHeroIdx(heroIndex))
            continue;
        const SpecRow<HeroDefData> row = heroes->GetHeroData(hero.HeroIndex);
        // The skill is looked up in the row of the hero's present form, so a hero of the right
        // base that lacks the skill in that form is passed over.
        if (!row || std::find(row->skillIndex.begin(), row->skillIndex.end(), skillIndex) == row->skillIndex.end())
            continue;
        // The first matching hero settles the result. If the handler returns false, later heroes
        // are not tried.
        return handler->ExecuteForced(context, hero, entry, *_params, forcedResult, forcedPayload);
    }
    return false;
}

} // namespace Morvane::Template
