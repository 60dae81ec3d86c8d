#include "game/battle/units/heroes/HeroManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroHandlerInstaller.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/IFactory.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/HeroMoveCommand.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroManager);

namespace {
constexpr float RawToFloat = 1.0f / 65536.0f;

template <typename T> std::shared_ptr<T> Table()
{
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return specs ? specs->GetSpecData<T>() : nullptr;
}

glm::vec3 CellView(const MapCell& cell)
{
    const glm::vec3 world = cell.WorldPosition();
    return ViewPositionHelper::CellToView(cell.AreaIndex(), world.x, world.y);
}
} // namespace

template <typename T> Engine::Ref<T> HeroManager::ResolveService(Engine::Ref<T>& cached) const
{
    // A weak handle tells a destroyed service from a live one.
    if (cached)
        return cached;
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    cached = locator ? locator->Get<T>() : Engine::Ref<T>();
    return cached;
}

const std::string& HeroManager::GetHeroKey(int32_t heroIdx)
{
    auto found = _heroKeyCache.find(heroIdx);
    if (found == _heroKeyCache.end())
        found = _heroKeyCache.emplace(heroIdx, "Hero - " + std::to_string(heroIdx)).first;
    return found->second;
}

Engine::Task<> HeroManager::Initialize(std::shared_ptr<IFactory<IHero>> factory)
{
    _factory = std::move(factory);
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    _specHeroDef = Table<SpecData_HeroDef>();
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _trailEventChannel = hub ? hub->GetEvent<TrailEffectEventChannel>() : Engine::Ref<TrailEffectEventChannel>();
    _effectEventChannel = hub ? hub->GetEvent<EffectEventChannel>() : Engine::Ref<EffectEventChannel>();
    const Engine::Ref<HeroManager> self(this);
    const auto localSlot = [self]() { return self ? self->LocalPlayerIndex() : -1; };
    _cellPlacer.emplace(Table<SpecData_TutorialSetting>(), localSlot,
        [self]() { return self ? self->MapService() : Engine::Ref<IMapService>(); });
    _handlerInstaller = Engine::New<HeroHandlerInstaller>(Table<SpecData_Skill>(), Table<SpecData_HeroLevel>(),
        _specHeroDef, _statCalculator, user ? user->UserHeroModel() : Engine::Ref<UserHeroModel>(), localSlot);
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroManager::HandleUserSlotResolved);
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &HeroManager::HandleUserSlotResolved);
    co_return;
}

void HeroManager::HandleUserSlotResolved()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
}

int32_t HeroManager::LocalPlayerIndex() const
{
    if (_localPlayerIndex >= 0)
        return _localPlayerIndex;
    const int32_t number = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return number >= 1 ? number - 1 : -1;
}

void HeroManager::PlayEffectOnLocalHeroes(int32_t effectType)
{
    const int32_t local = LocalPlayerIndex();
    if (local < 0 || !_effectEventChannel)
        return;
    for (const auto& [entity, view] : *_entityViewMap)
        if (const auto hero = Engine::RefCast<HeroController>(view); hero && hero->OwnerPlayerIndex() == local)
            _effectEventChannel->SpawnEffect(EEffectType(effectType), hero->GetNode().Position(), {});
}

void HeroManager::SetHeroPlacementSequence(const std::vector<Engine::Ref<MapCell>>& cells)
{
    if (_cellPlacer)
        _cellPlacer->SetPlacementSequence(cells);
}

Engine::Ref<HeroController> HeroManager::GetHeroController(Lockstep::EntityHandle entity) const
{
    const Engine::Ref<IHero>* view = _entityViewMap->Find(entity);
    return view ? Engine::RefCast<HeroController>(*view) : Engine::Ref<HeroController>();
}

Engine::Task<std::pair<Engine::Ref<IHero>, std::string>> HeroManager::CreateHeroViewAsync(int32_t heroIdx, int32_t)
{
    const std::string key = GetHeroKey(heroIdx);
    const std::shared_ptr<IFactory<IHero>> factory = _factory;
    const Engine::Ref<IHero> view = factory ? co_await factory->CreateAsync(key, {}) : Engine::Ref<IHero>();
    // The owner's equipped skin replaces the body here once skins are carried into the battle.
    co_return std::make_pair(view, key);
}

Engine::Task<> HeroManager::OnHeroSummoned(
    Lockstep::EntityHandle entity, int32_t heroIndex, int32_t playerIndex, bool isRejoinRestore)
{
    if (_entityViewMap->Contains(entity) || _summoningEntities.contains(entity) || !_cellPlacer)
        co_return;
    // The hero index is the summoning peer's choice: an index without a row gets no view.
    const SpecRow<HeroDefData> row = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    if (!row)
        co_return;
    const HeroDefData heroData = *row;
    const Engine::Ref<HeroManager> self(this);
    const std::shared_ptr<EntityViewMap> views = _entityViewMap;
    const std::shared_ptr<IFactory<IHero>> factory = _factory;
    _summoningEntities.insert(entity);
    const int32_t area = playerIndex - 1;
    const Engine::Ref<MapCell> reserved = _cellPlacer->ReserveCellForArea(area);

    const auto [view, key] = co_await CreateHeroViewAsync(heroData.HeroIdx, area);
    if (!self)
        co_return;
    const auto abandon = [&] {
        _summoningEntities.erase(entity);
        if (_cellPlacer)
            _cellPlacer->ReleaseReservedCell(reserved);
    };
    if (!view) {
        abandon();
        co_return;
    }
    const Lockstep::Frame* predicted = QuantumViewFrame::Predicted();
    if (!predicted || !predicted->Exists(entity) || views->Contains(entity)) {
        if (factory)
            factory->Release(key, view);
        abandon();
        co_return;
    }
    view->Setup(heroData, _statCalculator, key, area);

    const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view);
    if (hero) {
        hero->LinkQuantumEntity(entity, area);
        if (!_cellPlacer->TryPlaceOnReservedCell(*hero, reserved))
            _cellPlacer->PlaceHeroOnAvailableCell(*hero, area);
        if (!isRejoinRestore)
            SyncInitialPosition(*hero);
        if (_handlerInstaller) {
            _handlerInstaller->SetupAttackHandler(*hero, heroData);
            _handlerInstaller->SetupSkillHandler(*hero, heroData, isRejoinRestore);
        }
        if (hero->CurrentCell() && !isRejoinRestore)
            ShowSpawn(hero, heroData);
    } else {
        _cellPlacer->ReleaseReservedCell(reserved);
    }
    views->InsertOrAssign(entity, view);
    _summoningEntities.erase(entity);
    if (const Engine::Ref<IBuffService> buffs = BuffService())
        buffs->RegisterAllyUnit(Engine::Ref<IUnit>(view));
    if (hero)
        CorrectPosition(hero, entity, playerIndex, isRejoinRestore);
}

void HeroManager::ShowSpawn(const Engine::Ref<HeroController>& hero, const HeroDefData& heroData)
{
    const glm::vec3 position = hero->GetNode().Position();
    const bool isLocal = hero->OwnerPlayerIndex() == LocalPlayerIndex();
    if (!isLocal || MatchSessionType::Current() == EMatchType::BalanceTest || !_trailEventChannel) {
        if (_effectEventChannel)
            _effectEventChannel->SpawnEffect(EEffectType::Effect_HeroSpawn, position, {});
        return;
    }
    // The trail may land before the request returns: hide first.
    hero->SetVisualHidden(true);
    const glm::vec3 target = CellView(*hero->CurrentCell());
    const Engine::Ref<EffectEventChannel> effects = _effectEventChannel;
    _trailEventChannel->RequestHeroSummonTrail(
        heroData.SpellIndex, target, Callback<void()>(this, std::function<void()>([hero, effects, position]() {
            if (!hero)
                return;
            hero->SetVisualHidden(false);
            if (effects)
                effects->SpawnEffect(EEffectType::Effect_HeroSpawn, position, {});
        })));
}

void HeroManager::CorrectPosition(
    const Engine::Ref<HeroController>& hero, Lockstep::EntityHandle entity, int32_t playerIndex, bool isRejoinRestore)
{
    const Lockstep::Frame* frame = isRejoinRestore
        ? (QuantumViewFrame::Predicted() ? QuantumViewFrame::Predicted() : QuantumViewFrame::Verified())
        : (QuantumViewFrame::Verified() ? QuantumViewFrame::Verified() : QuantumViewFrame::Predicted());
    const auto* transform = frame ? frame->TryGet<Lockstep::Transform2D>(entity) : nullptr;
    if (!transform)
        return;
    const glm::vec3 position(
        float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat, 0);
    if (!isRejoinRestore) {
        if (hero->OwnerPlayerIndex() != LocalPlayerIndex() && glm::dot(position, position) >= 1e-10f)
            OnHeroMoved(entity, playerIndex, position);
        return;
    }
    const Engine::Ref<IMapService> map = MapService();
    const Engine::Ref<MapCell> cell
        = map ? map->GetNearestCellInArea(position, playerIndex - 1) : Engine::Ref<MapCell>();
    if (!cell || cell == hero->CurrentCell())
        return;
    const Engine::Ref<ICellPlaceable> other = cell->Occupant();
    const Engine::Ref<ICellPlaceable> self = Engine::RefCast<ICellPlaceable>(hero);
    if (!other || other == self) {
        hero->PlaceOnCell(cell);
        return;
    }
    const Engine::Ref<MapCell> former = hero->CurrentCell();
    if (former)
        former->Remove();
    cell->Remove();
    hero->UnregisterFromCell();
    other->UnregisterFromCell();
    hero->PlaceOnCell(cell);
    if (former)
        other->MoveToCell(former);
}

void HeroManager::SyncInitialPosition(const HeroController& view)
{
    const Engine::Ref<MapCell> cell = view.CurrentCell();
    if (!cell)
        return;
    const glm::vec3 world = cell->WorldPosition();
    auto command = std::make_unique<HeroMoveCommand>();
    command->HeroEntity = view.EntityRef();
    command->PlayerIndex = view.OwnerPlayerIndex();
    command->NewPosition = DeterministicFP::FromVector2(world.x, world.y);
    UnitOpCommandSender::Send(std::move(command));
}

void HeroManager::OnHeroMoved(Lockstep::EntityHandle entity, int32_t playerIndex, const glm::vec3& position)
{
    const Engine::Ref<HeroController> hero = GetHeroController(entity);
    const Engine::Ref<IMapService> map = MapService();
    if (!hero || !map)
        return;
    const Engine::Ref<MapCell> cell = map->GetNearestCellInArea(position, playerIndex - 1);
    if (cell && cell != hero->CurrentCell())
        hero->MoveToCell(cell);
}

void HeroManager::OnHeroAttackExecuted(
    Lockstep::EntityHandle entity, Lockstep::EntityHandle targetEntity, int32_t skillIndex, int32_t)
{
    const Engine::Ref<HeroController> hero = GetHeroController(entity);
    if (!hero || hero->IsMoving())
        return;
    const Engine::Ref<IEnemyService> enemies = EnemyService();
    const Engine::Ref<IEnemy> target = enemies ? enemies->GetView(targetEntity) : Engine::Ref<IEnemy>();
    if (!target || !target->GetTransform())
        return;
    hero->ExecuteAttack(target, skillIndex);
}

void HeroManager::OnHeroDespawned(Lockstep::EntityHandle entity, int32_t)
{
    const Engine::Ref<IHero>* found = _entityViewMap->Find(entity);
    if (!found)
        return;
    const Engine::Ref<IHero> view = *found;
    if (const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>())
        if (const auto inGame = user->UserInGameModel())
            inGame->RemoveHeroSkillEnhance(int(entity.Index));
    if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view)) {
        if (const Engine::Ref<MapCell> cell = hero->CurrentCell())
            cell->RemoveIfOccupiedBy(Engine::RefCast<ICellPlaceable>(hero));
        hero->UnregisterFromCell();
        hero->Clear();
    }
    if (view) {
        if (const Engine::Ref<IBuffService> buffs = BuffService())
            buffs->UnregisterAllyUnit(Engine::Ref<IUnit>(view));
        if (const Engine::Ref<UnitInfo> info = view->GetUnitInfo())
            info->Dispose();
        if (const Engine::Ref<Engine::Node> node = view->GetTransform())
            node->SetActive(false);
        if (_factory)
            _factory->Release(view->GetKey(), view);
    }
    _entityViewMap->Erase(entity);
}

void HeroManager::Clear()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroManager::HandleUserSlotResolved);
    for (const auto& [entity, view] : *_entityViewMap) {
        if (!view)
            continue;
        if (const Engine::Ref<IBuffService> buffs = BuffService())
            buffs->UnregisterAllyUnit(Engine::Ref<IUnit>(view));
        if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view)) {
            if (const Engine::Ref<MapCell> cell = hero->CurrentCell())
                cell->RemoveIfOccupiedBy(Engine::RefCast<ICellPlaceable>(hero));
            hero->UnregisterFromCell();
        }
        if (const Engine::Ref<UnitInfo> info = view->GetUnitInfo())
            info->Dispose();
        if (const Engine::Ref<Engine::Node> node = view->GetTransform())
            node->SetActive(false);
    }
    _entityViewMap->clear();
    _summoningEntities.clear();
    if (_cellPlacer)
        _cellPlacer->Clear();
    _localPlayerIndex = -1;
}

void HeroManager::OnDestroy()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroManager::HandleUserSlotResolved);
}

} // namespace Morvane::Template
