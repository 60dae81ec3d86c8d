/*
 * Walks the shared map of entities to views and updates the heroes of the local slot. View-side
 * stats and skills are changed directly, while attack speed and range reach the simulation only as
 * commands. These are sent only where the new value differs from the hero's attack component in
 * the predicted frame.
 */
#include "game/battle/units/heroes/HeroLiveStatRefresher.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroHandlerInstaller.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Frame.h"
#include "simulation/commands/HeroAttackRangeCommand.h"
#include "simulation/commands/HeroStaticSpeedRateCommand.h"
#include "simulation/rules/HeroCooldownBuffUtility.h"
#include "simulation/state/HeroAttackComponent.h"

namespace Morvane::Template {

HeroLiveStatRefresher::HeroLiveStatRefresher(Engine::Ref<StatCalculator> statCalculator,
    Engine::Ref<HeroHandlerInstaller> installer, std::shared_ptr<const SpecData_HeroDef> specHeroDef,
    std::shared_ptr<const HeroManager::EntityViewMap> views, LocalSlotProvider localSlot)
    : _statCalculator(std::move(statCalculator))
    , _handlerInstaller(std::move(installer))
    , _specHeroDef(std::move(specHeroDef))
    , _entityViewMap(std::move(views))
    , _localPlayerIndexProvider(std::move(localSlot))
{
}

void HeroLiveStatRefresher::Refresh(const std::set<int32_t>& reequipBaseHeroIdxs)
{
    // An unknown local slot counts as -1 and ends the refresh before any hero is touched.
    const int32_t local = _localPlayerIndexProvider ? _localPlayerIndexProvider() : -1;
    if (local < 0 || !_entityViewMap)
        return;
    for (const auto& [entity, view] : *_entityViewMap) {
        const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view);
        if (!hero || hero->OwnerPlayerIndex() != local)
            continue;
        const HeroDefData& data = hero->GetHeroData();
        hero->RefreshOutGameBaseStat(_statCalculator);
        // The given set holds base hero indices, so the hero's own index is mapped first; without
        // the table it stands for itself.
        const int32_t baseHeroIdx = _specHeroDef ? _specHeroDef->GetBaseHeroIdx(data.HeroIdx) : data.HeroIdx;
        if (!reequipBaseHeroIdxs.empty() && reequipBaseHeroIdxs.contains(baseHeroIdx)) {
            if (_handlerInstaller)
                _handlerInstaller->ReequipSkillHandler(*hero, true);
        } else if (const Engine::Ref<HeroSkillHandler> skills = hero->SkillHandler()) {
            skills->RefreshGaugeRequirements();
        }
        const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
        const HeroAttackComponent* attack = frame ? frame->TryGet<HeroAttackComponent>(entity) : nullptr;
        // Without a predicted frame or an attack component there is nothing to compare with, so
        // the speed and range steps are skipped for this hero.
        if (!attack || !_statCalculator)
            continue;
        // Clamped before the comparison: a rate above the maximum becomes the maximum, so it
        // matches a component already at that cap and no command is sent.
        const Lockstep::Fixed rate
            = Lockstep::Clamp(DeterministicFP::FromFloat(_statCalculator->GetHeroAttackSpeedRate(data, local)),
                Lockstep::Fixed::Zero(), HeroCooldownBuffUtility::MaxTotalSpeedRate);
        if (rate != attack->StaticSpeedRate) {
            auto command = std::make_unique<HeroStaticSpeedRateCommand>();
            command->HeroEntity = entity;
            command->StaticSpeedRate = rate;
            UnitOpCommandSender::Send(std::move(command));
        }
        const float range = _statCalculator->GetHeroAttackRange(data, local);
        // The view keeps the unscaled range and the simulation gets the multiplied one: base 3
        // with multiplier 1.5 stores 3 here and compares 4.5 below.
        hero->SetBaseAttackRange(range);
        const Lockstep::Fixed scaled = DeterministicFP::FromFloat(range * hero->AttackRangeMultiplier());
        // Until a sent command shows in the predicted frame, another refresh still sees the old
        // value and sends again.
        if (scaled != attack->AttackRange) {
            auto command = std::make_unique<HeroAttackRangeCommand>();
            command->HeroEntity = entity;
            command->AttackRange = scaled;
            UnitOpCommandSender::Send(std::move(command));
        }
    }
}

} // namespace Morvane::Template
