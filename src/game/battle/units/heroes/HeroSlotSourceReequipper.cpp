/*
 * Waits for the two events after which a slot's stat sources may be usable: their registration in
 * the stat calculator, and the resolving of the local player's slot. Both handlers lead to the
 * same pass over the shared view map, which refreshes that slot's heroes set up without sources.
 * The pass checks the sources itself and skips heroes that already have them, so the events may
 * come in either order. Dispose undoes the constructor's subscriptions.
 */
#include "game/battle/units/heroes/HeroSlotSourceReequipper.h"

#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroHandlerInstaller.h"

namespace Morvane::Template {

HeroSlotSourceReequipper::HeroSlotSourceReequipper(Engine::Ref<StatCalculator> statCalculator,
    Engine::Ref<HeroHandlerInstaller> installer, std::shared_ptr<const HeroManager::EntityViewMap> views)
    : _statCalculator(std::move(statCalculator))
    , _handlerInstaller(std::move(installer))
    , _entityViewMap(std::move(views))
{
    if (_statCalculator)
        _statCalculator->OnSlotSourcesRegistered.Subscribe(
            this, &HeroSlotSourceReequipper::HandleSlotSourcesRegistered);
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &HeroSlotSourceReequipper::HandleUserSlotResolved);
}

void HeroSlotSourceReequipper::Dispose()
{
    if (_statCalculator)
        _statCalculator->OnSlotSourcesRegistered.Unsubscribe(
            this, &HeroSlotSourceReequipper::HandleSlotSourcesRegistered);
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroSlotSourceReequipper::HandleUserSlotResolved);
}

void HeroSlotSourceReequipper::HandleSlotSourcesRegistered(const int& slot)
{
    ReequipStaleHeroes(slot);
}

void HeroSlotSourceReequipper::HandleUserSlotResolved()
{
    // Player indices count from one and slots from zero: player 1 owns slot 0.
    ReequipStaleHeroes(LocalPlayerSlotResolver::UserPlayerIndex().Value - 1);
}

void HeroSlotSourceReequipper::ReequipStaleHeroes(int32_t slot)
{
    if (!_statCalculator || !_entityViewMap || !_statCalculator->HasSlotSources(slot))
        return;
    for (const auto& [entity, view] : *_entityViewMap) {
        const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view);
        if (!hero || hero->OwnerPlayerIndex() != slot || hero->IsSetupWithSlotSources())
            continue;
        // The base stats are refreshed first, so the skill handler is equipped again on a hero
        // that already has them.
        hero->RefreshOutGameBaseStat(_statCalculator);
        if (_handlerInstaller)
            _handlerInstaller->ReequipSkillHandler(*hero, false);
    }
}

} // namespace Morvane::Template
