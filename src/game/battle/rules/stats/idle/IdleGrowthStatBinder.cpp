/*
 * Swaps the local player's stat sources for those of the idle season and undoes it when the
 * component is destroyed. `OnCreate` finds the services, installs the level source and a factory
 * for the bonus profile in the stat calculator, then starts the listeners that react to growth. A
 * card taken goes through `HandleCardApplied` instead, which refreshes the heroes and resyncs
 * cooldowns and economy. `OnDestroy` takes this down only if `_source` was created.
 */
#include "game/battle/rules/stats/idle/IdleGrowthStatBinder.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/stats/SlotBonusProfile.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/stats/idle/IdleBonusCaches.h"
#include "game/battle/rules/stats/idle/IdleCardEffectAggregate.h"
#include "game/battle/rules/stats/idle/IdleFieldHeroRefresher.h"
#include "game/battle/rules/stats/idle/IdleLocalSlotSource.h"
#include "game/battle/rules/stats/idle/IdleRelicEconomyResyncer.h"
#include "game/battle/rules/stats/idle/IdleSpellCooldownResyncer.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/cards/IIdleCardService.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(IdleGrowthStatBinder);

void IdleGrowthStatBinder::OnCreate()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _statCalculator = locator.Get<StatCalculator>();
    // The hero manager's calculator is the fallback when the locator has none.
    if (!_statCalculator && _heroManager)
        _statCalculator = _heroManager->GetStatCalculator();
    _growthService = locator.Get<IIdleGrowthService>();
    _cardService = locator.Get<IIdleCardService>();
    const Engine::Ref<ISpecDataService> tables = locator.Get<ISpecDataService>();
    // The card service is not required here: without it the battle runs on growth and relics
    // alone. Returning now leaves `_source` empty, which tells `OnDestroy` that nothing was
    // installed.
    if (!_statCalculator || !_growthService || !tables) {
        RLog::LogError(
            "[IdleGrowthStatBinder] No stat calculator, growth service or tables - the idle stat override is skipped",
            "Idle");
        return;
    }
    const auto relicTable = tables->GetSpecData<SpecData_IdleRelic>();
    _cardTable = tables->GetSpecData<SpecData_IdleCard>();
    _heroTable = tables->GetSpecData<SpecData_HeroDef>();

    _source = Engine::New<IdleLocalSlotSource>(_growthService, _cardService);
    const Engine::Ref<IdleCardEffectAggregate> aggregate
        = _cardService ? _cardService->Aggregate() : Engine::Ref<IdleCardEffectAggregate> {};
    IdleLocalSlotSource& source = *_source.Get();
    const Engine::Ref<IIdleGrowthService> growth = _growthService;
    // The factory holds the source by reference but the relic table, growth service and aggregate
    // by value, so the override must be cleared before `_source` is reset.
    _statCalculator->SetLocalSlotOverride(Engine::Ref<IHeroLevelProvider>(_source.Get()),
        Engine::Ref<ISpellLevelProvider>(_source.Get()),
        [&source, relicTable, growth, aggregate](BonusSpecContext& specs) {
            auto relics = std::make_unique<IdleCardRelicBonusCache>(
                std::make_unique<IdleRelicBonusCache>(specs, relicTable, growth), aggregate, specs);
            std::unique_ptr<ITraitBonusCache> traits;
            // Without a card service there is no aggregate, so the trait part is the empty cache;
            // the relic part accepts the null and counts cards as 0.
            if (aggregate)
                traits = std::make_unique<IdleCardTraitBonusCache>(aggregate);
            else
                traits = std::make_unique<IdleNoTraitBonusCache>();
            return Engine::New<SlotBonusProfile>(specs, source, std::move(relics), std::move(traits));
        });

    _heroRefresher = Engine::New<IdleFieldHeroRefresher>(_growthService, _heroTable, _heroManager);
    _cooldownResyncer = Engine::New<IdleSpellCooldownResyncer>(
        _growthService, _statCalculator, tables->GetSpecData<SpecData_Spell>());
    _economyResyncer = Engine::New<IdleRelicEconomyResyncer>(_growthService, _statCalculator);
    // Subscribed last because the handler uses both resyncers without a null check.
    if (_cardService)
        _cardService->OnCardApplied().Subscribe(this, &IdleGrowthStatBinder::HandleCardApplied);
}

void IdleGrowthStatBinder::OnDestroy()
{
    if (!_source)
        return;
    // The card event is left first, so no card can reach the resyncers once they are reset.
    if (_cardService)
        _cardService->OnCardApplied().Unsubscribe(this, &IdleGrowthStatBinder::HandleCardApplied);
    _heroRefresher->Dispose();
    _cooldownResyncer->Dispose();
    _economyResyncer->Dispose();
    // Cleared while the source still exists, since the override was given the source as level
    // provider and a factory that refers to it.
    if (_statCalculator)
        _statCalculator->ClearLocalSlotOverride();
    _source->Dispose();
    _heroRefresher.Reset();
    _cooldownResyncer.Reset();
    _economyResyncer.Reset();
    _source.Reset();
}

// Scans the hero rows and takes the first whose default skill or skill list holds the index. A
// skill that no row lists gives no hero; the card then still refreshes stats but names nobody for
// a skill rebuild.
std::optional<int32_t> IdleGrowthStatBinder::FindHeroOfSkill(int skillIndex) const
{
    if (!_heroTable)
        return std::nullopt;
    for (const HeroDefData& hero : _heroTable->datas)
        if (hero.DefaultSkillIndex == skillIndex
            || std::ranges::find(hero.skillIndex, skillIndex) != hero.skillIndex.end())
            return _heroTable->GetBaseHeroIdx(hero.HeroIdx);
    return std::nullopt;
}

void IdleGrowthStatBinder::HandleCardApplied(const int& cardIndex)
{
    _reequip.clear();
    const SpecRow<IdleCardData> card = _cardTable ? _cardTable->GetCardData(cardIndex) : SpecRow<IdleCardData> {};
    // The first value is truncated the same way as in the aggregate, so both name the same skill.
    // A stat card leaves the set empty and the heroes are refreshed without a skill rebuild.
    if (card && card->EffectType == EIdleCardEffectType::SkillUpgrade && !card->Value.empty())
        if (const std::optional<int32_t> hero = FindHeroOfSkill(Engine::TruncateToInt(card->Value[0])))
            _reequip.insert(*hero);
    if (_heroManager)
        _heroManager->RefreshLocalHeroStats(_reequip);
    _cooldownResyncer->Resync();
    // The economy resyncer listens to growth only, so the effect of a card has to be passed on
    // from here.
    _economyResyncer->Resync();
}

} // namespace Morvane::Template
