/*
 * Each of the three initialisers follows one path: it finds or adds the captain's spell handler,
 * stops quietly without a handler or spec data, builds a fresh skill factory and projectile
 * launcher, and hands both to the handler with the spell and skill tables and the stat calculator.
 * The local path also passes on the user's in-game model and connects the launcher to the
 * projectile sync service. The bot and remote paths share one method that does neither.
 */
#include "game/battle/units/captain/CaptainSpellInitializer.h"

#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/skills/SkillFactory.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainSpellHandler.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/player/UserDataManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

namespace {

struct Launchers {
    Engine::Owned<SkillFactory> factory;
    Engine::Owned<ProjectileManager> projectiles;
};

// Both objects are built on the same prefab and pool services; the factory also receives the
// controller, seen as an `IUnit`.
Launchers MakeLaunchers(const Engine::Ref<CaptainController>& controller)
{
    const auto prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>();
    const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>();
    return { Engine::New<SkillFactory>(prefabs, pool, Engine::Ref<IUnit>(controller)),
        Engine::New<ProjectileManager>(prefabs, pool) };
}

} // namespace

// Both arguments are kept and reused for every captain. With an empty spec manager each
// initialiser returns without touching the handler's setup.
CaptainSpellInitializer::CaptainSpellInitializer(
    std::shared_ptr<SpecDataManager> specManager, Engine::Ref<StatCalculator> statCalculator)
    : _specManager(std::move(specManager))
    , _statCalculator(std::move(statCalculator))
{
}

// An empty controller gives an empty handler, which the callers take as the sign to stop. A
// component is added only when the controller reports no handler yet.
Engine::Ref<CaptainSpellHandler> CaptainSpellInitializer::HandlerOf(const Engine::Ref<CaptainController>& controller)
{
    if (!controller)
        return {};
    if (auto handler = controller->SpellHandler())
        return handler;
    return controller->GetNode().AddComponent<CaptainSpellHandler>();
}

void CaptainSpellInitializer::Initialize(const Engine::Ref<CaptainController>& controller, int localPlayerRefIndex)
{
    const auto handler = HandlerOf(controller);
    // Checked before the launchers are built, so nothing is made that would go unused. When only
    // the spec manager is empty, the handler component may already have been added to the
    // captain's node by now.
    if (!handler || !_specManager)
        return;
    Launchers launchers = MakeLaunchers(controller);
    // Only the local captain's projectiles are announced to the other clients.
    if (const auto* locator = SceneServiceLocator::Instance())
        if (const auto sync = locator->Get<ProjectileSyncService>()) {
            // Reached only when the scene has a locator that holds the service. Otherwise the
            // launcher goes to the handler without a sync service and the setup still completes.
            sync->Initialize(localPlayerRefIndex);
            launchers.projectiles->SetSyncService(sync);
        }
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    // The in-game model is passed as an empty handle when no user data manager is registered; the
    // handler is initialised all the same.
    handler->Initialize(user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>(),
        _specManager->GetSpecData<SpecData_Spell>(), launchers.factory, launchers.projectiles, localPlayerRefIndex,
        _specManager->GetSpecData<SpecData_Skill>(), _statCalculator);
}

void CaptainSpellInitializer::InitializeForBot(const Engine::Ref<CaptainController>& controller, int botPlayerRefIndex)
{
    InitializeForQuantum(controller, botPlayerRefIndex, EMode::Bot);
}

void CaptainSpellInitializer::InitializeForRemote(
    const Engine::Ref<CaptainController>& controller, int remotePlayerRefIndex)
{
    InitializeForQuantum(controller, remotePlayerRefIndex, EMode::Remote);
}

void CaptainSpellInitializer::InitializeForQuantum(
    const Engine::Ref<CaptainController>& controller, int playerRefIndex, EMode mode)
{
    const auto handler = HandlerOf(controller);
    if (!handler || !_specManager)
        return;
    const Launchers launchers = MakeLaunchers(controller);
    const auto spells = _specManager->GetSpecData<SpecData_Spell>();
    const auto skills = _specManager->GetSpecData<SpecData_Skill>();
    // The mode decides only which handler method runs, since the arguments are the same. A value
    // added to `EMode` would take the remote branch until it got one of its own.
    if (mode == EMode::Bot)
        handler->InitializeForBot(
            spells, launchers.factory, launchers.projectiles, playerRefIndex, skills, _statCalculator);
    else
        handler->InitializeForRemote(
            spells, launchers.factory, launchers.projectiles, playerRefIndex, skills, _statCalculator);
}

} // namespace Morvane::Template
