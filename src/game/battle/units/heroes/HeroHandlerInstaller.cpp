/*
 * Builds a hero's attack and skill handlers from table rows and the registered prefab and pool
 * services, then hands them to the controller. Both set-ups read the controller's owner slot, and
 * the skill set-up its bench state too, so these have to be in place before the calls.
 * Re-equipping runs the skill set-up again on a node that already carries the handler component.
 */
#include "game/battle/units/heroes/HeroHandlerInstaller.h"

#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/SkillFactory.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/heroes/HeroAttackHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/hero/SpecData_Skill.h"

namespace Morvane::Template {

HeroHandlerInstaller::HeroHandlerInstaller(std::shared_ptr<const SpecData_Skill> specSkill,
    std::shared_ptr<const SpecData_HeroLevel> specHeroLevel, std::shared_ptr<const SpecData_HeroDef> specHeroDef,
    Engine::Ref<StatCalculator> statCalculator, Engine::Ref<UserHeroModel> userHeroModel,
    LocalSlotProvider localPlayerIndexProvider)
    : _specSkill(std::move(specSkill))
    , _specHeroLevel(std::move(specHeroLevel))
    , _specHeroDef(std::move(specHeroDef))
    , _statCalculator(std::move(statCalculator))
    , _userHeroModel(std::move(userHeroModel))
    , _localPlayerIndexProvider(std::move(localPlayerIndexProvider))
{
}

void HeroHandlerInstaller::SetupAttackHandler(HeroController& controller, const HeroDefData& heroData) const
{
    if (heroData.DefaultSkillIndex < 1 || !_specSkill)
        return;
    const SpecRow<SkillData> skill = _specSkill->GetSkillData(heroData.DefaultSkillIndex);
    if (!skill)
        return;
    const GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    // The owner slot and unit info are passed as they stand at this call.
    controller.SetupAttackHandler(Engine::New<HeroAttackHandler>(
        Engine::Ref<IUnit>(Engine::Ref<HeroController>(&controller)), *skill, heroData, services.Get<IPrefabService>(),
        services.Get<IPoolService>(), _statCalculator, controller.GetUnitInfo(), controller.OwnerPlayerIndex()));
}

void HeroHandlerInstaller::SetupSkillHandler(
    HeroController& controller, const HeroDefData& heroData, bool isRejoinRestore) const
{
    if (heroData.skillIndex.empty())
        return;
    // The component is reused, so repeated set-ups do not stack a second skill handler on the
    // node.
    Engine::Ref<HeroSkillHandler> handler = controller.GetComponent<HeroSkillHandler>();
    if (!handler)
        handler = controller.GetNode().AddComponent<HeroSkillHandler>();
    // A benched hero keeps its cleared component, which is what lets ReequipSkillHandler find it
    // and fill it again once the hero is off the bench.
    if (controller.IsBenched()) {
        handler->Clear();
    } else {
        const GlobalServiceLocator& services = GlobalServiceLocator::Instance();
        const auto prefabs = services.Get<IPrefabService>();
        const auto pool = services.Get<IPoolService>();
        Engine::Owned<SkillFactory> factory
            = Engine::New<SkillFactory>(prefabs, pool, Engine::Ref<IUnit>(Engine::Ref<HeroController>(&controller)));
        Engine::Owned<ProjectileManager> projectiles = Engine::New<ProjectileManager>(prefabs, pool);
        // Without a scene locator or a registered sync service the projectile manager is simply
        // left without one.
        if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto sync = locator->Get<ProjectileSyncService>())
                projectiles->SetSyncService(sync);
        const int32_t baseHeroIdx = _specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroData.HeroIdx) : heroData.HeroIdx;
        // The calculator's level is looked up for the hero's owner slot. The user model takes no
        // slot and serves only when there is no calculator; with neither, the level is 1.
        const int32_t level = _statCalculator
            ? _statCalculator->GetHeroLevel(heroData.HeroIdx, controller.OwnerPlayerIndex())
            : (_userHeroModel ? _userHeroModel->GetHeroLevel(heroData.HeroIdx) : 1);
        // The factory and the projectile manager are moved into the handler, so each set-up off
        // the bench makes new ones. The local slot is -1 without a provider.
        handler->Initialize(std::move(factory), _specSkill, _specHeroLevel, heroData, _statCalculator,
            std::move(projectiles), _localPlayerIndexProvider ? _localPlayerIndexProvider() : -1, baseHeroIdx, level,
            isRejoinRestore);
    }
    controller.SetupSkillHandler(handler);
}

void HeroHandlerInstaller::ReequipSkillHandler(HeroController& controller, bool restoreSkillState) const
{
    // Restoring is sticky: a handler already marked as a rejoin restore stays so even when
    // restoreSkillState is false. A hero without the component is left alone.
    if (const Engine::Ref<HeroSkillHandler> handler = controller.GetComponent<HeroSkillHandler>())
        SetupSkillHandler(controller, controller.GetHeroData(), handler->IsRejoinRestore() || restoreSkillState);
}

} // namespace Morvane::Template
