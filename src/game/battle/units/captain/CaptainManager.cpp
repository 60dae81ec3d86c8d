/*
 * Keeps one view per captain entity and one controller per player slot, and turns simulation
 * events into placement, walking, attack and death on those views. Initialize must run first, as
 * it stores the factory and makes the skin and spell initializers the later steps use. A spawn
 * then creates the view, places it, sets up its spells and skin, and announces it. Spells and skin
 * need the local slot, so captains that spawn before it is known get theirs when it is confirmed.
 * Slots count from 0 and player reference indices from 1, so code that crosses between them adds
 * or subtracts one. Clear undoes the subscriptions and forgets the slot, so that Initialize can
 * run again.
 */
#include "game/battle/units/captain/CaptainManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/pvp/PvpCaptainIntroDirector.h"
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
#include "game/battle/units/common/EntityViewPresence.h"
#include "game/battle/units/common/MasterClientSwitchWatcher.h"
#include "game/core/RLog.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/IFactory.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabSpritePreloader.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/CaptainComponent.h"

#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainManager);

namespace {
// Simulation coordinates are fixed point with 16 fractional bits, so a raw 98304 becomes 1.5.
constexpr float RawToFloat = 1.0f / 65536.0f;

// Gives null when the spec data service is not registered, so callers test the table before they
// read it.
template <typename T> std::shared_ptr<T> Table()
{
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return specs ? specs->GetSpecData<T>() : nullptr;
}

// Looked up in the current scene's locator at each call instead of being kept; empty when there is
// no locator.
Engine::Ref<IMapService> MapService()
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}

// With no frame to read, a slot counts as human, so a co-op captain is not handed to bot control
// before there is state to prove it.
bool IsUnderHumanControl(int32_t slot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return !frame
        || PlayerResourceMutation::ReadSlotControlMode(*frame, slot) == SlotAuthorityResolver::ControlModeHuman;
}

Engine::Ref<UserInGameModel> LocalInGameModel()
{
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    return user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>();
}
} // namespace

// Builds each key once, such as "Captain - 3" for index 3. The returned reference stays valid
// while other keys are added, because a std::map does not move its elements.
const std::string& CaptainManager::GetCaptainKey(int32_t commanderIdx)
{
    auto found = _captainKeyCache.find(commanderIdx);
    if (found == _captainKeyCache.end())
        found = _captainKeyCache.emplace(commanderIdx, "Captain - " + std::to_string(commanderIdx)).first;
    return found->second;
}

Engine::Task<> CaptainManager::PreloadSpellSpritesAsync()
{
    const std::shared_ptr<SpecData_Spell> specSpell = Table<SpecData_Spell>();
    const std::shared_ptr<SpecData_Skill> specSkill = Table<SpecData_Skill>();
    // Both tables are required, while the grade table further down is optional and merely adds its
    // frames when present.
    if (!specSpell || !specSkill)
        co_return;
    const Engine::Owned<PrefabSpritePreloader> preloader
        = Engine::New<PrefabSpritePreloader>(GlobalServiceLocator::Instance().Get<IPrefabService>());
    for (const SpellData& spell : specSpell->datas) {
        preloader->AddSprite(spell.IconKey);
        // A spell whose skill has no row still contributes its icon; just the two prefabs are left
        // out.
        if (const SpecRow<SkillData> skill = specSkill->GetSkillData(spell.SkillIndex)) {
            preloader->AddPrefab(skill->PrefabKey);
            preloader->AddPrefab(skill->ProjectileKey);
        }
    }
    if (const std::shared_ptr<SpecData_SpellInfo> grades = Table<SpecData_SpellInfo>())
        for (const SpellInfoData& grade : grades->datas)
            preloader->AddSprite(grade.SpellSpriteKey);
    co_await preloader->PreloadAsync();
}

Engine::Task<> CaptainManager::Initialize(std::shared_ptr<IFactory<ICaptain>> factory)
{
    _factory = std::move(factory);
    // A calculator that is already set is kept when Initialize runs again.
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    // Without the spec service both initializers keep their former value, which is null at first,
    // so every later use tests them.
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        _skinInitializer = Engine::New<CaptainSkinInitializer>(specs->Manager());
        _spellInitializer = Engine::New<CaptainSpellInitializer>(specs->Manager(), _statCalculator);
    }
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    if (_enemyEventChannel) {
        // Removing the handler before adding it keeps a single subscription when Initialize runs
        // more than once; otherwise one event would be handled twice. The slot and position
        // handlers below follow the same pattern.
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &CaptainManager::HandleLifeDepleted);
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &CaptainManager::HandleLifeDepleted);
    }
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &CaptainManager::HandleUserSlotResolved);
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &CaptainManager::HandleUserSlotResolved);
    // The slot may have been resolved before this subscription existed, so the result is taken now
    // instead of waiting for an event that has already passed.
    if (LocalPlayerSlotResolver::IsResolved())
        HandleUserSlotResolved();
    // Simulation subscriptions are held as handles, so the old ones are disposed here before new
    // ones are added to the list.
    DropSubscriptions();
    // The callbacks capture a Ref and test it at each event rather than using a bare this pointer.
    const Engine::Ref<CaptainManager> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(
        events.Subscribe<EventSlotControlModeChanged>([self](const EventSlotControlModeChanged& e) {
            if (self)
                self->OnSlotControlModeChanged(e);
        }));
    // The old watcher is disposed before its replacement is made, so two never report the same
    // switch.
    if (_masterSwitchWatcher)
        _masterSwitchWatcher->Dispose();
    _masterSwitchWatcher = Engine::New<MasterClientSwitchWatcher>(PhotonMatchSession::Client());
    _masterSwitchWatcher->OnMasterSwitched.Subscribe(this, &CaptainManager::HandleMasterSwitched);
    // In a duel one lane can die alone, so its death comes with a slot. HandleLifeDepleted has no
    // slot and plays the death of every captain.
    if (PvpMatchSession::IsActive())
        _subscriptions.push_back(events.Subscribe<EventPvpLaneDeadEvent>([self](const EventPvpLaneDeadEvent& e) {
            if (self)
                self->HandlePvpLaneDead(e);
        }));
    // Captains placed before the view mapping was ready are placed again once it is.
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
    // Accepts the first resolved slot and ignores repeats, because a second pass would initialize
    // every captain's spells and skin again. Clear sets the index back to -1, which opens this
    // gate for the next battle.
    if (_localPlayerRefIndex < 0)
        HandleLocalPlayerConfirmed(LocalPlayerSlotResolver::UserPlayerIndex().Value);
}

void CaptainManager::HandleLocalPlayerConfirmed(int32_t refIndex)
{
    // Reference index 1 is slot 0. Both values must be set before the loop below, as
    // InitializeCaptainByMode compares each slot with them to tell the local captain from the
    // others.
    _localPlayerIndex = refIndex - 1;
    _localPlayerRefIndex = refIndex;
    RefreshCaptainPositions();
    // Catches up on captains that spawned while the local slot was unknown, since OnCaptainSpawned
    // skips this step for them.
    for (const auto& [slot, controller] : _playerCaptainMap)
        InitializeCaptainByMode(slot, controller);
}

// Called back by the skin initializer once it has an effect handler to offer; an empty one is
// ignored.
void CaptainManager::InitLocalEffectHandler(Engine::Ref<CaptainElementEffectHandler> handler)
{
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (handler)
        handler->Initialize(user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>(), Table<SpecData_Spell>());
}

void CaptainManager::RefreshCaptainPositions()
{
    // A captain walking its duel entrance stays where the intro puts it.
    for (const auto& [slot, controller] : _playerCaptainMap) {
        if (!controller || !controller->CurrentCell() || (_introDirector && _introDirector->IsPlaying(slot)))
            continue;
        controller->PlaceOnCell(controller->CurrentCell());
    }
}

// Needs a confirmed local slot. Spells are set up first, in one of three ways: local, bot-driven
// or remote. The skin follows as a task of its own that nobody waits for. In co-op, slot 1 under a
// human is set up as remote; under a bot it is bot-driven on the client that has authority and
// remote elsewhere.
void CaptainManager::InitializeCaptainByMode(int32_t slot, const Engine::Ref<CaptainController>& controller)
{
    // The local player's captain fires from the battle model; a bot's or a duel opponent's slot that this client is
    // named to drive fires here; any other slot's spells exist to be shown and mirrored.
    if (slot == _localPlayerIndex) {
        _currentCaptain = Engine::Ref<ICaptain>(controller);
        if (_spellInitializer)
            _spellInitializer->Initialize(controller, _localPlayerRefIndex);
        // Runs after the local setup so that the handler learns at once whether this client may
        // fire for its own slot, for instance when it returns to a slot a bot is playing.
        RefreshLocalCaptainAuthority(false);
    } else if (_spellInitializer) {
        // A co-op slot that a bot already plays counts too: a captain rebuilt after a rejoin hears no change of its
        // slot's control, and would otherwise be mirrored by every client and fired by none.
        if ((BotMatchSession::IsActive() || MatchSessionType::IsPvpMatch() || !IsUnderHumanControl(slot))
            && SlotAuthorityResolver::HasAuthority(slot, _localPlayerIndex))
            _spellInitializer->InitializeForBot(controller, slot + 1);
        else
            _spellInitializer->InitializeForRemote(controller, slot + 1);
    }
    if (slot == _localPlayerIndex) {
        const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
        const auto skins = user ? user->UserCommanderSkinModel() : Engine::Ref<UserCommanderSkinModel>();
        // The local skin comes from the user's own data, with index 0 when that model is missing.
        if (_skinInitializer)
            _skinInitializer
                ->SetupAsync(controller, skins ? skins->GetEquippedSkinIdx() : 0,
                    CaptainSkinInitializer::EffectHandlerCallback(this, &CaptainManager::InitLocalEffectHandler))
                .Forget();
        return;
    }
    if (_skinInitializer) {
        // The reference index is captured by value because the callback may run after this call
        // has returned; for slot 1 it holds 2.
        const CaptainSkinInitializer::EffectHandlerCallback initRemote(this,
            std::function<void(Engine::Ref<CaptainElementEffectHandler>)>(
                [refIndex = slot + 1](Engine::Ref<CaptainElementEffectHandler> handler) {
                    if (handler)
                        handler->InitializeForRemote(refIndex, Table<SpecData_Spell>());
                }));
        // Another player's skin is read from the runtime player data by reference index, as the
        // local user model knows nothing of it.
        _skinInitializer->SetupFromRuntimePlayerAsync(controller, slot + 1, initRemote).Forget();
    }
}

// Returns an empty reference for an entity without a finished view, including one whose view is
// still being created.
Engine::Ref<ICaptain> CaptainManager::GetView(Lockstep::EntityHandle entity) const
{
    const auto found = _entityViewMap.find(entity);
    return found == _entityViewMap.end() ? Engine::Ref<ICaptain>() : found->second;
}

Engine::Ref<ICaptain> CaptainManager::GetCaptainByPlayerIndex(int32_t playerIndex) const
{
    return Engine::Ref<ICaptain>(GetCaptainController(playerIndex));
}

// The index is the slot, counted from 0. An unknown slot, such as -1 before the local player is
// confirmed, gives an empty reference, which callers rely on.
Engine::Ref<CaptainController> CaptainManager::GetCaptainController(int32_t playerIndex) const
{
    const auto found = _playerCaptainMap.find(playerIndex);
    return found == _playerCaptainMap.end() ? Engine::Ref<CaptainController>() : found->second;
}

// Creates the view across an await, so the entity is reserved in _spawningEntities meanwhile. A
// spawn event and a snapshot restore for the same entity therefore yield one view: the second
// caller finds the reservation, or later the view, and leaves.
Engine::Task<> CaptainManager::OnCaptainSpawned(
    Lockstep::EntityHandle entity, int32_t commanderIdx, int32_t playerIndex, bool isRejoinRestore)
{
    if (_entityViewMap.contains(entity) || !_spawningEntities.insert(entity).second || !_factory)
        co_return;
    CommanderDefData data;
    // When the commander has no row, the view is set up with a default-constructed definition
    // instead of being dropped.
    if (const auto table = Table<SpecData_CommanderDef>())
        if (const auto row = table->GetCommanderData(commanderIdx))
            data = *row;
    const std::string key = GetCaptainKey(commanderIdx);
    // This copy keeps the factory alive over the await, and lets a rejected view go back to the
    // factory that made it even if _factory was replaced meanwhile.
    const std::shared_ptr<IFactory<ICaptain>> factory = _factory;
    const Engine::Ref<ICaptain> view = co_await factory->CreateAsync(key, {});
    // A failed creation gives up the reservation, so that a later restore can try this entity
    // again.
    if (!view) {
        _spawningEntities.erase(entity);
        co_return;
    }
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // The simulation kept running during the await: the captain may have been removed, or a view
    // registered by other means. The new view is then surplus and returns to the factory under the
    // key it was made with.
    if (IsEntityGone(frame, entity) || _entityViewMap.contains(entity)) {
        factory->Release(key, view);
        _spawningEntities.erase(entity);
        co_return;
    }
    // A first position from the simulation, which the cell placement below may replace. It is
    // skipped if the predicted frame has no transform for the entity.
    if (const auto* transform = frame ? frame->TryGet<Lockstep::Transform2D>(entity) : nullptr)
        view->SetPosition(ViewPositionHelper::QuantumToView(
            float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat));
    view->Setup(data, key, _statCalculator);

    // Slot-based features work on CaptainController alone; a view of another kind is still tracked
    // by entity.
    if (const Engine::Ref<CaptainController> controller = Engine::RefCast<CaptainController>(view)) {
        controller->LinkQuantumEntity(entity, playerIndex);
        _playerCaptainMap[playerIndex] = controller;
        if (isRejoinRestore)
            PlaceCaptainOnQuantumPosition(controller, entity, playerIndex);
        else
            PlaceCaptainOnSpawnCell(controller, playerIndex);
        // While the local slot is unknown the captain cannot be classed as local or remote, so
        // HandleLocalPlayerConfirmed does this later.
        if (_localPlayerIndex >= 0)
            InitializeCaptainByMode(playerIndex, controller);
    }
    // From here the view map itself blocks a second spawn, so the reservation can go.
    _entityViewMap[entity] = view;
    _spawningEntities.erase(entity);
    if (const Engine::Ref<Engine::Node> node = view->GetTransform()) {
        if (_shieldAuraEffectType != EEffectType::None) {
            // The node may already carry this component, so it is looked up before one is added; a
            // second copy would draw the aura twice. The hit flash below is handled alike.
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
    // A captain restored after a rejoin has been in the battle already, so it is announced at
    // once, without summon effect or entrance.
    if (isRejoinRestore) {
        _onCaptainAppeared.Raise(playerIndex);
        co_return;
    }
    const Engine::Ref<CaptainController> controller = Engine::RefCast<CaptainController>(view);
    // The conditions run in order, and the last one moves the captain. It is asked only when the
    // intro should play, and before the summon delay, so the captain reappears at the entrance and
    // not on its cell.
    const bool intro = _introDirector && controller && _introDirector->ShouldPlay(playerIndex)
        && _introDirector->TryPlaceAtEntrance(controller, playerIndex);
    PlaySummonEffectDelayed(view, playerIndex, intro).Forget();
}

Engine::Task<> CaptainManager::PlaySummonEffectDelayed(Engine::Ref<ICaptain> captain, int32_t slot, bool playIntro)
{
    if (!captain || !captain->GetTransform())
        co_return;
    const Engine::Ref<Engine::Node> node = captain->GetTransform();
    // Needs both an effect type and a positive delay. With a delay of 0 the node is never hidden,
    // no effect spawns, and the captain is announced immediately.
    const bool withEffect = _summonEffectType != EEffectType::None && _summonEffectDelay > 0;
    if (withEffect) {
        node->SetActive(false);
        try {
            co_await Engine::Delay(_summonEffectDelay, DestroyToken());
        } catch (const Engine::OperationCanceled&) {
            // A cancelled wait must not leave the node hidden, so it is shown again if it still
            // exists. The captain is then neither announced nor sent on its entrance.
            if (node)
                node->SetActive(true);
            co_return;
        }
        // The node can disappear during the wait, so it is tested again before use.
        if (!node)
            co_return;
        node->SetActive(true);
        if (_effectEventChannel)
            _effectEventChannel->SpawnEffect(_summonEffectType, node->Position(), {});
    }
    // Raised once the node is visible, so listeners find a captain on screen, and before the
    // entrance starts.
    _onCaptainAppeared.Raise(slot);
    if (playIntro && _introDirector)
        _introDirector->PlayAsync(Engine::RefCast<CaptainController>(captain)).Forget();
}

void CaptainManager::PlaceCaptainOnSpawnCell(const Engine::Ref<CaptainController>& controller, int32_t slot)
{
    const Engine::Ref<IMapService> map = MapService();
    const Engine::Ref<MapCell> cell = map ? map->GetCaptainSpawnCell(slot) : Engine::Ref<MapCell>();
    // Without a map or a spawn cell the captain stays where it is and the error is logged.
    if (!cell) {
        RLog::LogError("[Captain] 스폰 셀 없음 - playerIndex: " + std::to_string(slot), "Captain");
        return;
    }
    if (controller->PlaceOnCell(cell)) {
        // CaptainMover copies the simulated position on every tick, which would pull the captain
        // off the cell it was just given, so it is paused after a successful placement.
        if (const auto mover = controller->Mover())
            mover->Pause();
    } else {
        RLog::LogError("[Captain] 스폰 셀 점유 충돌로 배치 실패 - playerIndex: " + std::to_string(slot), "Captain");
    }
}

// Tries sources from the most exact to the least: the simulated position, the nearest cell in the
// slot's area, the nearest cell at any distance, and finally the spawn cell.
void CaptainManager::PlaceCaptainOnQuantumPosition(
    const Engine::Ref<CaptainController>& controller, Lockstep::EntityHandle entity, int32_t slot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // The predicted frame is the newer one; the verified frame serves when prediction has not
    // produced any yet.
    if (!frame)
        frame = QuantumViewFrame::Verified();
    const auto* transform = frame ? frame->TryGet<Lockstep::Transform2D>(entity) : nullptr;
    if (!transform) {
        PlaceCaptainOnSpawnCell(controller, slot);
        return;
    }
    glm::vec3 position(float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat, 0);
    // The local player's last position wins: the simulation may not yet hold the move this client sent before it
    // dropped.
    if (slot == _localPlayerIndex)
        if (const auto model = LocalInGameModel(); model && model->HasCaptainBackup())
            position = glm::vec3(model->CaptainLastX(), model->CaptainLastY(), 0);
    const Engine::Ref<IMapService> map = MapService();
    Engine::Ref<MapCell> cell = map ? map->GetNearestCellInArea(position, slot) : Engine::Ref<MapCell>();
    // The float maximum as range means no limit on distance, so this finds nothing only if the map
    // offers no cell.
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
    // The cell sets where the captain belongs on the map, while the view takes the exact position
    // chosen above, which may lie beside the cell's own point.
    controller->SetPosition(ViewPositionHelper::QuantumToView(position.x, position.y));
}

void CaptainManager::OnCaptainMoved(Lockstep::EntityHandle, int32_t playerIndex, const glm::vec3& newQuantumPos)
{
    // Stored before the checks below, so the local player's position is recorded even while its
    // view is still being created or the map is absent.
    if (playerIndex == _localPlayerIndex && _localPlayerIndex >= 0)
        if (const auto model = LocalInGameModel())
            model->SetCaptainPosition(newQuantumPos.x, newQuantumPos.y);
    const Engine::Ref<CaptainController> captain = GetCaptainController(playerIndex);
    const Engine::Ref<IMapService> map = MapService();
    if (!captain || !map || (_introDirector && _introDirector->IsPlaying(playerIndex)))
        return;
    const Engine::Ref<MapCell> cell = map->GetNearestCell(newQuantumPos, std::numeric_limits<float>::max());
    // Moves that stay within the nearest cell are ignored; otherwise small steps would restart the
    // walk to a cell the captain already has.
    if (cell && cell != captain->CurrentCell())
        captain->MoveToCell(cell);
}

void CaptainManager::OnSpellExecuted(
    int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, Lockstep::EntityHandle target)
{
    // Here playerIndex is a reference index counted from 1, so 2 means the controller of slot 1.
    // The handler below gets the index unchanged.
    const Engine::Ref<CaptainController> controller = GetCaptainController(playerIndex - 1);
    if (!controller)
        return;
    // The attack animation plays on every client that shows the captain, whoever fires, but needs
    // a target to aim at. A spell without a row plays it with element None.
    if (target) {
        ESpellElement element = ESpellElement::None;
        if (const auto table = Table<SpecData_Spell>())
            if (const auto row = table->GetSpellData(spellIndex))
                element = row->SpellElement;
        controller->PlayAttackAnimation(element, target);
    }
    // Only the client that drives the slot fires; a spell that fires while the captain walks is not fired here.
    if (const auto handler = controller->SpellHandler(); handler && handler->IsLocalOwner() && !controller->IsMoving())
        handler->OnSpellExecuted(spellIndex, skillIndex, playerIndex, target);
}

// Passive spells are synchronised again only if this client may fire, and then on a change of
// authority or on request. Losing authority updates the handler and stops there.
void CaptainManager::RefreshLocalCaptainAuthority(bool forceResync)
{
    const Engine::Ref<CaptainController> local = GetCaptainController(_localPlayerIndex);
    const auto handler = local ? local->SpellHandler() : Engine::Ref<CaptainSpellHandler>();
    if (_localPlayerIndex < 0 || !handler)
        return;
    const bool hasAuthority = SlotAuthorityResolver::HasAuthority(_localPlayerIndex, _localPlayerIndex);
    const bool changed = handler->RefreshAuthority(hasAuthority);
    if (hasAuthority && (forceResync || changed))
        handler->ResyncPassiveSpells();
}

void CaptainManager::OnSlotControlModeChanged(const EventSlotControlModeChanged& e)
{
    // Runs for events of other slots too, but forces a resync only for the local one. With local
    // slot 0, an event for slot 0 forces it and an event for slot 1 merely rechecks authority.
    RefreshLocalCaptainAuthority(e.SlotIndex == _localPlayerIndex);
    const Engine::Ref<CaptainController> controller = GetCaptainController(e.SlotIndex);
    if (!controller || e.SlotIndex == _localPlayerIndex || !_spellInitializer)
        return;
    // A slot that left human control is fired by the one client the resolver names; every other client mirrors.
    if (e.NewMode != SlotAuthorityResolver::ControlModeHuman
        && SlotAuthorityResolver::HasAuthority(e.SlotIndex, _localPlayerIndex))
        _spellInitializer->InitializeForBot(controller, e.SlotIndex + 1);
    else
        _spellInitializer->InitializeForRemote(controller, e.SlotIndex + 1);
}

// A new master can change which client drives bot slots, so authority is asked again for each
// slot. Before the local slot is known there is nothing to compare with, and after the result
// nothing should fire.
void CaptainManager::HandleMasterSwitched()
{
    if (_localPlayerIndex < 0 || GameResultHandler::IsEnded())
        return;
    RefreshLocalCaptainAuthority(false);
    if (!_spellInitializer)
        return;
    for (const auto& [slot, controller] : _playerCaptainMap) {
        if (slot == _localPlayerIndex || !controller)
            continue;
        const bool authority = SlotAuthorityResolver::HasAuthority(slot, _localPlayerIndex);
        const auto handler = controller->SpellHandler();
        // Slots whose ownership already matches are left alone, so their spells are not
        // initialized anew. If slot 1 was mirrored and this client now has authority, it goes to
        // InitializeForBot with reference index 2.
        if (!handler || handler->IsLocalOwner() == authority)
            continue;
        if (authority)
            _spellInitializer->InitializeForBot(controller, slot + 1);
        else
            _spellInitializer->InitializeForRemote(controller, slot + 1);
    }
}

void CaptainManager::HandlePvpLaneDead(const EventPvpLaneDeadEvent& e)
{
    // The lane number is used directly as the slot, without the shift by one.
    if (const auto captain = GetCaptainController(e.Lane))
        captain->PlayDieAnimation();
}

void CaptainManager::DropSubscriptions()
{
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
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
    // Spawning is put off until the walk over the frame is finished, so OnCaptainSpawned does not
    // run inside the iteration. Entities with a view or a pending one are left out.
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
    DropSubscriptions();
    if (_masterSwitchWatcher)
        _masterSwitchWatcher->Dispose();
    _masterSwitchWatcher = {};
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &CaptainManager::HandleUserSlotResolved);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &CaptainManager::HandleLifeDepleted);
    // Must come before the local index is reset below, since the captain is found through it.
    if (const auto local = GetCaptainController(_localPlayerIndex))
        if (const auto handler = local->SpellHandler())
            handler->Clear();
    // Element effects are cleared through the animation controller that owns the way to them, so
    // this happens before the controller itself is cleared.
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
    // Back to -1, meaning unknown, so that HandleUserSlotResolved accepts a slot again.
    _localPlayerIndex = -1;
    _localPlayerRefIndex = -1;
    // Views are hidden while the map still refers to them; after the clear below there would be no
    // way to reach them from here.
    for (const auto& [entity, view] : _entityViewMap)
        if (view && view->GetTransform())
            view->GetTransform()->SetActive(false);
    _entityViewMap.clear();
    _playerCaptainMap.clear();
    _spawningEntities.clear();
}

void CaptainManager::OnDestroy()
{
    // The simulation's dispatcher and the relay client are not part of this component, so its
    // handlers there are withdrawn when it is destroyed.
    DropSubscriptions();
    if (_masterSwitchWatcher)
        _masterSwitchWatcher->Dispose();
}

} // namespace Morvane::Template
