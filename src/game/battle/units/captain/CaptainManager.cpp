#include "game/battle/units/captain/CaptainManager.h"
#include "game/battle/rules/pvp/PvpCaptainIntroDirector.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainElementEffectHandler.h"
#include "game/battle/units/captain/CaptainHitFlash.h"
#include "game/battle/units/captain/CaptainMover.h"
#include "game/battle/units/captain/CaptainShieldAura.h"
#include "game/battle/units/captain/CaptainSkinInitializer.h"
#include "game/battle/units/captain/CaptainSpellHandler.h"
#include "game/battle/units/captain/CaptainSpellInitializer.h"
#include "game/core/RLog.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/IFactory.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/CaptainComponent.h"

#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainManager);

namespace {
constexpr float RawToFloat = 1.0f / 65536.0f;

template <typename T> std::shared_ptr<T> Table()
{
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return specs ? specs->GetSpecData<T>() : nullptr;
}

Engine::Ref<IMapService> MapService()
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}
} // namespace

const std::string& CaptainManager::GetCaptainKey(int32_t commanderIdx)
{
    auto found = _captainKeyCache.find(commanderIdx);
    if (found == _captainKeyCache.end())
        found = _captainKeyCache.emplace(commanderIdx, "Captain - " + std::to_string(commanderIdx)).first;
    return found->second;
}

Engine::Task<> CaptainManager::Initialize(std::shared_ptr<IFactory<ICaptain>> factory)
{
    _factory = std::move(factory);
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        _skinInitializer = Engine::New<CaptainSkinInitializer>(specs->Manager());
        _spellInitializer = Engine::New<CaptainSpellInitializer>(specs->Manager(), _statCalculator);
    }
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    if (_enemyEventChannel) {
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &CaptainManager::HandleLifeDepleted);
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &CaptainManager::HandleLifeDepleted);
    }
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &CaptainManager::HandleUserSlotResolved);
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &CaptainManager::HandleUserSlotResolved);
    if (LocalPlayerSlotResolver::IsResolved())
        HandleUserSlotResolved();
    if (PvpMatchSession::IsActive())
        _subscriptions.push_back(
            QuantumViewFrame::Events().Subscribe<EventPvpLaneDeadEvent>([this](const EventPvpLaneDeadEvent& e) {
                if (const auto captain = GetCaptainController(e.Lane))
                    captain->PlayDieAnimation();
            }));
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &CaptainManager::RefreshCaptainPositions);
    ViewPositionHelper::OnInitialized.Subscribe(this, &CaptainManager::RefreshCaptainPositions);
    co_return;
}

Engine::Task<> CaptainManager::SpawnCaptain(int32_t)
{
    co_return;
}

void CaptainManager::HandleUserSlotResolved()
{
    if (_localPlayerRefIndex < 0)
        HandleLocalPlayerConfirmed(LocalPlayerSlotResolver::UserPlayerIndex().Value);
}

void CaptainManager::HandleLocalPlayerConfirmed(int32_t refIndex)
{
    _localPlayerIndex = refIndex - 1;
    _localPlayerRefIndex = refIndex;
    RefreshCaptainPositions();
    for (const auto& [slot, controller] : _playerCaptainMap)
        InitializeCaptainByMode(slot, controller);
}

void CaptainManager::InitLocalEffectHandler(Engine::Ref<CaptainElementEffectHandler> handler)
{
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (handler)
        handler->Initialize(user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>(), Table<SpecData_Spell>());
}

void CaptainManager::RefreshCaptainPositions()
{
    // The PvP entrance intro keeps its captain where it walks once the intro director is in the battle.
    for (const auto& [slot, controller] : _playerCaptainMap)
        if (controller && controller->CurrentCell())
            controller->PlaceOnCell(controller->CurrentCell());
}

void CaptainManager::InitializeCaptainByMode(int32_t slot, const Engine::Ref<CaptainController>& controller)
{
    // The local player's captain fires from the battle model; a slot this client drives fires here as a bot; any other
    // slot's spells exist to be shown and mirrored.
    if (_spellInitializer) {
        if (slot == _localPlayerIndex)
            _spellInitializer->Initialize(controller, slot + 1);
        else if (SlotAuthorityResolver::HasAuthority(slot))
            _spellInitializer->InitializeForBot(controller, slot + 1);
        else
            _spellInitializer->InitializeForRemote(controller, slot + 1);
    }
    if (slot == _localPlayerIndex) {
        _currentCaptain = Engine::Ref<ICaptain>(controller);
        const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
        const auto skins = user ? user->UserCommanderSkinModel() : Engine::Ref<UserCommanderSkinModel>();
        if (_skinInitializer)
            _skinInitializer
                ->SetupAsync(controller, skins ? skins->GetEquippedSkinIdx() : 0,
                    CaptainSkinInitializer::EffectHandlerCallback(this, &CaptainManager::InitLocalEffectHandler))
                .Forget();
        return;
    }
    if (_skinInitializer) {
        const CaptainSkinInitializer::EffectHandlerCallback initRemote(this,
            std::function<void(Engine::Ref<CaptainElementEffectHandler>)>(
                [refIndex = slot + 1](Engine::Ref<CaptainElementEffectHandler> handler) {
                    if (handler)
                        handler->InitializeForRemote(refIndex, Table<SpecData_Spell>());
                }));
        _skinInitializer->SetupFromRuntimePlayerAsync(controller, slot + 1, initRemote).Forget();
    }
}

Engine::Ref<ICaptain> CaptainManager::GetView(Lockstep::EntityHandle entity) const
{
    const auto found = _entityViewMap.find(entity);
    return found == _entityViewMap.end() ? Engine::Ref<ICaptain>() : found->second;
}

Engine::Ref<ICaptain> CaptainManager::GetCaptainByPlayerIndex(int32_t playerIndex) const
{
    return Engine::Ref<ICaptain>(GetCaptainController(playerIndex));
}

Engine::Ref<CaptainController> CaptainManager::GetCaptainController(int32_t playerIndex) const
{
    const auto found = _playerCaptainMap.find(playerIndex);
    return found == _playerCaptainMap.end() ? Engine::Ref<CaptainController>() : found->second;
}

Engine::Task<> CaptainManager::OnCaptainSpawned(
    Lockstep::EntityHandle entity, int32_t commanderIdx, int32_t playerIndex, bool isRejoinRestore)
{
    if (_entityViewMap.contains(entity) || !_spawningEntities.insert(entity).second || !_factory)
        co_return;
    CommanderDefData data;
    if (const auto table = Table<SpecData_CommanderDef>())
        if (const auto row = table->GetCommanderData(commanderIdx))
            data = *row;
    const std::string key = GetCaptainKey(commanderIdx);
    const std::shared_ptr<IFactory<ICaptain>> factory = _factory;
    const Engine::Ref<ICaptain> view = co_await factory->CreateAsync(key, {});
    if (!view) {
        _spawningEntities.erase(entity);
        co_return;
    }
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame || !frame->Exists(entity) || _entityViewMap.contains(entity)) {
        factory->Release(key, view);
        _spawningEntities.erase(entity);
        co_return;
    }
    if (const auto* transform = frame->TryGet<Lockstep::Transform2D>(entity))
        view->SetPosition(ViewPositionHelper::QuantumToView(
            float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat));
    view->Setup(data, key, _statCalculator);

    if (const Engine::Ref<CaptainController> controller = Engine::RefCast<CaptainController>(view)) {
        controller->LinkQuantumEntity(entity, playerIndex);
        _playerCaptainMap[playerIndex] = controller;
        if (isRejoinRestore)
            PlaceCaptainOnQuantumPosition(controller, entity, playerIndex);
        else
            PlaceCaptainOnSpawnCell(controller, playerIndex);
        if (_localPlayerIndex >= 0)
            InitializeCaptainByMode(playerIndex, controller);
    }
    _entityViewMap[entity] = view;
    _spawningEntities.erase(entity);
    if (const Engine::Ref<Engine::Node> node = view->GetTransform()) {
        if (_shieldAuraEffectType != EEffectType::None) {
            Engine::Ref<CaptainShieldAura> aura = node->GetComponent<CaptainShieldAura>();
            if (!aura)
                aura = node->AddComponent<CaptainShieldAura>();
            aura->Initialize(_shieldAuraEffectType, _shieldAuraOffset);
        }
        Engine::Ref<CaptainHitFlash> flash = node->GetComponent<CaptainHitFlash>();
        if (!flash)
            flash = node->AddComponent<CaptainHitFlash>();
        flash->Initialize(playerIndex);
    }
    if (isRejoinRestore) {
        _onCaptainAppeared.Raise(playerIndex);
        co_return;
    }
    const Engine::Ref<CaptainController> controller = Engine::RefCast<CaptainController>(view);
    const bool intro = _introDirector && controller && _introDirector->ShouldPlay(playerIndex)
        && _introDirector->TryPlaceAtEntrance(controller, playerIndex);
    PlaySummonEffectDelayed(view, playerIndex, intro).Forget();
}

Engine::Task<> CaptainManager::PlaySummonEffectDelayed(Engine::Ref<ICaptain> captain, int32_t slot, bool playIntro)
{
    if (!captain || !captain->GetTransform())
        co_return;
    const Engine::Ref<Engine::Node> node = captain->GetTransform();
    const bool withEffect = _summonEffectType != EEffectType::None && _summonEffectDelay > 0;
    if (withEffect) {
        node->SetActive(false);
        try {
            co_await Engine::Delay(_summonEffectDelay, DestroyToken());
        } catch (const Engine::OperationCanceled&) {
            if (node)
                node->SetActive(true);
            co_return;
        }
        if (!node)
            co_return;
        node->SetActive(true);
        if (_effectEventChannel)
            _effectEventChannel->SpawnEffect(_summonEffectType, node->Position(), {});
    }
    _onCaptainAppeared.Raise(slot);
    if (playIntro && _introDirector)
        _introDirector->PlayAsync(Engine::RefCast<CaptainController>(captain)).Forget();
}

void CaptainManager::PlaceCaptainOnSpawnCell(const Engine::Ref<CaptainController>& controller, int32_t slot)
{
    const Engine::Ref<IMapService> map = MapService();
    const Engine::Ref<MapCell> cell = map ? map->GetCaptainSpawnCell(slot) : Engine::Ref<MapCell>();
    if (!cell) {
        RLog::LogError("[Captain] 스폰 셀 없음 - playerIndex: " + std::to_string(slot), "Captain");
        return;
    }
    if (controller->PlaceOnCell(cell)) {
        if (const auto mover = controller->Mover())
            mover->Pause();
    } else {
        RLog::LogError("[Captain] 스폰 셀 점유 충돌로 배치 실패 - playerIndex: " + std::to_string(slot), "Captain");
    }
}

void CaptainManager::PlaceCaptainOnQuantumPosition(
    const Engine::Ref<CaptainController>& controller, Lockstep::EntityHandle entity, int32_t slot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        frame = QuantumViewFrame::Verified();
    const auto* transform = frame ? frame->TryGet<Lockstep::Transform2D>(entity) : nullptr;
    if (!transform) {
        PlaceCaptainOnSpawnCell(controller, slot);
        return;
    }
    // The local player's saved position wins here once the in-battle model keeps one.
    const glm::vec3 position(
        float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat, 0);
    const Engine::Ref<IMapService> map = MapService();
    Engine::Ref<MapCell> cell = map ? map->GetNearestCellInArea(position, slot) : Engine::Ref<MapCell>();
    if (!cell && map)
        cell = map->GetNearestCell(position, std::numeric_limits<float>::max());
    if (!cell) {
        PlaceCaptainOnSpawnCell(controller, slot);
        return;
    }
    if (!controller->PlaceOnCell(cell)) {
        RLog::LogError(
            "[Captain] 시뮬 위치 셀 점유 충돌 - 스폰 셀로 폴백, playerIndex: " + std::to_string(slot), "Captain");
        PlaceCaptainOnSpawnCell(controller, slot);
    }
    controller->SetPosition(ViewPositionHelper::QuantumToView(position.x, position.y));
}

void CaptainManager::OnCaptainMoved(Lockstep::EntityHandle, int32_t playerIndex, const glm::vec3& newQuantumPos)
{
    // The local player's position is saved for a rejoin here once the in-battle model keeps one.
    const Engine::Ref<CaptainController> captain = GetCaptainController(playerIndex);
    const Engine::Ref<IMapService> map = MapService();
    if (!captain || !map || (_introDirector && _introDirector->IsPlaying(playerIndex)))
        return;
    const Engine::Ref<MapCell> cell = map->GetNearestCell(newQuantumPos, std::numeric_limits<float>::max());
    if (cell && cell != captain->CurrentCell())
        captain->MoveToCell(cell);
}

void CaptainManager::OnSpellExecuted(
    int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, Lockstep::EntityHandle target)
{
    const Engine::Ref<CaptainController> controller = GetCaptainController(playerIndex - 1);
    if (!controller)
        return;
    if (target) {
        ESpellElement element = ESpellElement::None;
        if (const auto table = Table<SpecData_Spell>())
            if (const auto row = table->GetSpellData(spellIndex))
                element = row->SpellElement;
        controller->PlayAttackAnimation(element, target);
    }
    if (const auto handler = controller->GetComponent<CaptainSpellHandler>())
        handler->OnSpellExecuted(spellIndex, skillIndex, playerIndex, target);
}

void CaptainManager::HandleLifeDepleted()
{
    for (const auto& [slot, controller] : _playerCaptainMap)
        if (controller)
            controller->PlayDieAnimation();
}

void CaptainManager::RestoreFromSnapshot()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    std::vector<std::tuple<Lockstep::EntityHandle, int32_t, int32_t>> toSpawn;
    frame->ForEach<CaptainComponent>([&](Lockstep::EntityHandle entity, const CaptainComponent& captain) {
        if (!_entityViewMap.contains(entity) && !_spawningEntities.contains(entity))
            toSpawn.emplace_back(entity, captain.CommanderIdx, captain.PlayerIndex);
    });
    for (const auto& [entity, commanderIdx, playerIndex] : toSpawn)
        OnCaptainSpawned(entity, commanderIdx, playerIndex, true).Forget();
}

void CaptainManager::Clear()
{
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &CaptainManager::RefreshCaptainPositions);
    ViewPositionHelper::Reset();
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &CaptainManager::HandleUserSlotResolved);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &CaptainManager::HandleLifeDepleted);
    for (const auto& [slot, controller] : _playerCaptainMap)
        if (controller && controller->AnimationController()) {
            if (const auto effects = controller->AnimationController()->ElementEffectHandler())
                effects->Clear();
            controller->AnimationController()->Clear();
        }
    if (_skinInitializer)
        _skinInitializer->Dispose();
    _skinInitializer = {};
    _spellInitializer = {};
    _currentCaptain.Reset();
    _localPlayerIndex = -1;
    _localPlayerRefIndex = -1;
    for (const auto& [entity, view] : _entityViewMap)
        if (view && view->GetTransform())
            view->GetTransform()->SetActive(false);
    _entityViewMap.clear();
    _playerCaptainMap.clear();
    _spawningEntities.clear();
}

void CaptainManager::OnDestroy()
{
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
}

} // namespace Morvane::Template
