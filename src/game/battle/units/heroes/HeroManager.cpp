/*
 * Keeps the on-screen hero views in step with the hero entities of the lockstep simulation.
 * Simulation events such as a summon, move, attack, swap, transform or despawn arrive with an
 * entity handle, and the view is found through the shared entity-to-view map. Creating a view
 * takes time, so an entity is first marked as summoning, a cell is reserved, and after loading the
 * entity is checked again before it is placed and mapped. Initialize must run before summons,
 * since without the cell placer no view flow starts. Clear ends a match by emptying both the map
 * and the marks, which also makes loads still in flight give up.
 */
#include "game/battle/units/heroes/HeroManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/HeroBenchSkillToggler.h"
#include "game/battle/skills/HeroCooldownSyncer.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/battle/units/InGameHeroOwnership.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/battle/units/common/EntityViewPresence.h"
#include "game/battle/units/common/MasterClientSwitchWatcher.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroHandlerInstaller.h"
#include "game/battle/units/heroes/HeroLiveStatRefresher.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/battle/units/heroes/HeroSkinBodySwapper.h"
#include "game/battle/units/heroes/HeroSlotSourceReequipper.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/RLog.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/IFactory.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabSpritePreloader.h"
#include "game/core/util/DeterministicFP.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/RuntimePlayer.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <tuple>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroManager);

namespace {
// Raw fixed-point values carry 16 fractional bits, so a raw 98304 becomes 98304 / 65536 = 1.5.
// Used for display positions only; values sent to the simulation go through DeterministicFP
// instead.
constexpr float RawToFloat = 1.0f / 65536.0f;

// Gives null when the spec service is not registered, so callers have to test the table or hand it
// on to something that accepts null.
template <typename T> std::shared_ptr<T> Table()
{
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return specs ? specs->GetSpecData<T>() : nullptr;
}
} // namespace

// The handle found is kept in the caller's cache, while a failed lookup leaves it empty and is
// tried again on the next call. A service that registers late is therefore still picked up.
template <typename T> Engine::Ref<T> HeroManager::ResolveService(Engine::Ref<T>& cached) const
{
    // A weak handle tells a destroyed service from a live one.
    if (cached)
        return cached;
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    cached = locator ? locator->Get<T>() : Engine::Ref<T>();
    return cached;
}

// Builds the factory key once per index and hands out a reference into the cache; index 12 gives
// "Hero - 12". Preloading and view creation both take their key from here, so they have to agree
// on this format.
const std::string& HeroManager::GetHeroKey(int32_t heroIdx)
{
    auto found = _heroKeyCache.find(heroIdx);
    if (found == _heroKeyCache.end())
        found = _heroKeyCache.emplace(heroIdx, "Hero - " + std::to_string(heroIdx)).first;
    return found->second;
}

// Lists the heroes that may appear in the match as pairs of hero and owner. Owner -1 stands for
// the local user's own collection, and 0 upward for player slots.
void HeroManager::AddMatchHeroes(const Lockstep::Frame& frame, int32_t slotCount, std::vector<MatchHero>& heroes) const
{
    if (!_specHeroDef)
        return;
    // Only rows without a parent are tested against what a player brings; AddHeroForms then adds
    // the other forms that share the same base. A hero that can transform during the battle is
    // thus listed along with its later forms.
    const auto addBrought = [&](int32_t owner, const auto& brings) {
        for (const HeroDefData& base : _specHeroDef->datas)
            if (base.ParentIdx == 0 && brings(base.HeroIdx))
                AddHeroForms(base.HeroIdx, owner, heroes);
    };
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const InGameHeroOwnership ownership(
        user ? user->UserHeroModel() : Engine::Ref<UserHeroModel>(), Table<SpecData_TutorialSetting>());
    addBrought(-1, [&](int32_t hero) { return ownership.IsOwned(hero); });
    // A human slot brings the heroes in its player data. A bot slot brings all base heroes, and so
    // does a slot below slotCount whose data is not there yet. With slotCount 2 and data for slot
    // 0 only, slot 1 gets the whole roster and slot 2 gets nothing.
    for (int32_t slot = 0; slot < Lockstep::Frame::MaxPlayers; ++slot) {
        const RuntimePlayer* player = frame.GetPlayerData<RuntimePlayer>(slot);
        if (player && !player->IsBot)
            addBrought(slot, [&](int32_t hero) {
                return std::ranges::find(player->HeroIndices, hero) != player->HeroIndices.end();
            });
        else if (player || slot < slotCount)
            addBrought(slot, [](int32_t) { return true; });
    }
}

// Accepts any form's index, since it is reduced to its base first, and adds nothing for an index
// without a row. Duplicates are judged on hero and owner together: the same hero under two owners
// stays listed twice because each owner may wear a different skin.
void HeroManager::AddHeroForms(int32_t heroIdx, int32_t owner, std::vector<MatchHero>& heroes) const
{
    if (!_specHeroDef || !_specHeroDef->GetHeroData(heroIdx))
        return;
    const int32_t base = _specHeroDef->GetBaseHeroIdx(heroIdx);
    for (const HeroDefData& form : _specHeroDef->datas)
        if (_specHeroDef->GetBaseHeroIdx(form.HeroIdx) == base
            && std::ranges::none_of(heroes,
                [&](const MatchHero& listed) { return listed.heroIdx == form.HeroIdx && listed.owner == owner; }))
            heroes.push_back({ form.HeroIdx, owner });
}

// The list is taken by value because the coroutine may outlive the caller's vector. Everything is
// queued on the preloader first and loaded in the single await at the end; no member is touched
// after that await.
Engine::Task<> HeroManager::PreloadSpritesAsync(std::vector<MatchHero> heroes)
{
    const std::shared_ptr<const SpecData_HeroDef> specHeroDef = _specHeroDef;
    const std::shared_ptr<SpecData_Skill> specSkill = Table<SpecData_Skill>();
    if (!specHeroDef || !specSkill)
        co_return;
    // A skin's own template or projectile for a skill, else the row's.
    const auto worn = [](std::optional<std::string> skinKey, const std::string& key) {
        return skinKey && !skinKey->empty() ? std::move(*skinKey) : key;
    };
    const Engine::Owned<PrefabSpritePreloader> preloader
        = Engine::New<PrefabSpritePreloader>(GlobalServiceLocator::Instance().Get<IPrefabService>());
    HeroSkinAppearanceResolver skins;
    for (const auto& [heroIdx, owner] : heroes) {
        const SpecRow<HeroDefData> hero = specHeroDef->GetHeroData(heroIdx);
        if (!hero)
            continue;
        // Skin 0 stands in when the owner has none equipped, and the lookups below still run with
        // it.
        const int skin = skins.TryGetEquippedSkinIdx(heroIdx, owner).value_or(0);
        // A skin's body takes the place of the default one before the hero is seen (as the body swapper has it).
        std::string body = skins.GetPrefabKey(skin, heroIdx).value_or(std::string());
        const bool ownBody = body.starts_with(HeroSkinBodySwapper::AnimNamePrefix);
        preloader->AddPrefab(GetHeroKey(heroIdx), ownBody ? HeroSkinBodySwapper::AnimNamePrefix : "");
        preloader->AddPrefab(std::move(body));
        preloader->AddPrefab(skins.GetEffectPrefabKey(skin, heroIdx).value_or(std::string()));
        // The attack only fires its projectile; every other skill is an object of its own that fires its own.
        if (const SpecRow<SkillData> attack = specSkill->GetSkillData(hero->DefaultSkillIndex))
            preloader->AddPrefab(worn(skins.GetSkillProjectileKey(skin, attack->SkillIndex), attack->ProjectileKey));
        // A hero row may name skill indices that have no skill row; those are passed over without
        // stopping the rest.
        for (const int32_t skillIdx : hero->skillIndex) {
            if (const SpecRow<SkillData> skill = specSkill->GetSkillData(skillIdx)) {
                preloader->AddPrefab(worn(skins.GetSkillPrefabKey(skin, skillIdx), skill->PrefabKey));
                preloader->AddPrefab(worn(skins.GetSkillProjectileKey(skin, skillIdx), skill->ProjectileKey));
            }
        }
        // The summon's notice shows the hero's icon; the local player's preview of a hero to summon its picture.
        preloader->AddSprite(skins.GetIconKey(heroIdx, owner).value_or(std::string()));
        // Only entries of the local user's collection carry a negative owner, so the larger
        // profile picture is not loaded for the player slots.
        if (owner < 0)
            preloader->AddSprite(skins.GetProfileInfoKey(heroIdx, owner).value_or(std::string()));
    }
    co_await preloader->PreloadAsync();
}

// Can run again for a later match: helpers that hold subscriptions are disposed before being
// replaced, and handlers are removed before being added, so nothing fires twice. The handler
// installer has to exist before the bench toggler, the re-equipper and the stat refresher, which
// all receive a handle to it.
Engine::Task<> HeroManager::Initialize(std::shared_ptr<IFactory<IHero>> factory)
{
    _factory = std::move(factory);
    // A calculator that is already set is kept; the global one only fills the gap.
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    _specHeroDef = Table<SpecData_HeroDef>();
    _bodySwapper = Engine::New<HeroSkinBodySwapper>(
        GlobalServiceLocator::Instance().Get<IPrefabService>(), HeroSkinAppearanceResolver());
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _trailEventChannel = hub ? hub->GetEvent<TrailEffectEventChannel>() : Engine::Ref<TrailEffectEventChannel>();
    _effectEventChannel = hub ? hub->GetEvent<EffectEventChannel>() : Engine::Ref<EffectEventChannel>();
    // The callbacks below capture this handle instead of a bare pointer. Once the manager is
    // destroyed they answer -1 or an empty map service.
    const Engine::Ref<HeroManager> self(this);
    const auto localSlot = [self]() { return self ? self->LocalPlayerIndex() : -1; };
    _cellPlacer.emplace(Table<SpecData_TutorialSetting>(), localSlot,
        [self]() { return self ? self->MapService() : Engine::Ref<IMapService>(); });
    _handlerInstaller = Engine::New<HeroHandlerInstaller>(Table<SpecData_Skill>(), Table<SpecData_HeroLevel>(),
        _specHeroDef, _statCalculator, user ? user->UserHeroModel() : Engine::Ref<UserHeroModel>(), localSlot);
    _benchSkillToggler = Engine::New<HeroBenchSkillToggler>(Engine::Ref<HeroHandlerInstaller>(_handlerInstaller));
    if (_slotSourceReequipper)
        _slotSourceReequipper->Dispose();
    _slotSourceReequipper = Engine::New<HeroSlotSourceReequipper>(
        _statCalculator, Engine::Ref<HeroHandlerInstaller>(_handlerInstaller), _entityViewMap);
    _liveStatRefresher = Engine::New<HeroLiveStatRefresher>(
        _statCalculator, Engine::Ref<HeroHandlerInstaller>(_handlerInstaller), _specHeroDef, _entityViewMap, localSlot);
    // Unsubscribing first keeps a second Initialize from registering the same handler twice.
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroManager::HandleUserSlotResolved);
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &HeroManager::HandleUserSlotResolved);
    DropSubscriptions();
    _subscriptions.push_back(
        QuantumViewFrame::Events().Subscribe<EventSlotControlModeChanged>([self](const EventSlotControlModeChanged& e) {
            if (self)
                self->RefreshSkillAuthority(e.SlotIndex);
        }));
    if (_masterSwitchWatcher)
        _masterSwitchWatcher->Dispose();
    _masterSwitchWatcher = Engine::New<MasterClientSwitchWatcher>(PhotonMatchSession::Client());
    _masterSwitchWatcher->OnMasterSwitched.Subscribe(this, &HeroManager::HandleMasterSwitched);
    co_return;
}

// Does nothing until Initialize has created the refresher, so it may be called early.
void HeroManager::RefreshLocalHeroStats(const std::set<int32_t>& reequipBaseHeroIdxs)
{
    if (_liveStatRefresher)
        _liveStatRefresher->Refresh(reequipBaseHeroIdxs);
}

// A new master client can affect heroes of any slot, hence -1 for all of them. Once the result is
// in, authority no longer matters and the switch is ignored.
void HeroManager::HandleMasterSwitched()
{
    if (!GameResultHandler::IsEnded())
        RefreshSkillAuthority(-1);
}

void HeroManager::DropSubscriptions()
{
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
}

// A negative slot refreshes all heroes. Otherwise only those of the changed slot and of the local
// player are touched: with changedSlot 1 and local slot 0, owners 0 and 1 are refreshed and owner
// 2 is skipped.
void HeroManager::RefreshSkillAuthority(int32_t changedSlot)
{
    const int32_t local = LocalPlayerIndex();
    for (const auto& [entity, view] : *_entityViewMap) {
        const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view);
        if (!hero)
            continue;
        if (changedSlot >= 0 && hero->OwnerPlayerIndex() != changedSlot && hero->OwnerPlayerIndex() != local)
            continue;
        if (const Engine::Ref<HeroSkillHandler> skills = hero->GetComponent<HeroSkillHandler>())
            skills->RefreshAuthority();
        hero->ResyncCooldownBuff();
    }
    // Each hero's cooldown syncer is brought in step here once the simulation's attack-speed buffs are mirrored.
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const Engine::Ref<GlobalSlowService> slow = locator->Get<GlobalSlowService>())
            slow->ResyncWithSimulation();
}

// The resolver counts players from 1 while this class counts slots from 0, so number 1 is stored
// as slot 0 and an unresolved 0 stays at -1. The first resolved slot sticks until Clear resets it.
void HeroManager::HandleUserSlotResolved()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
}

// Falls back to asking the resolver as long as no slot is stored, so callers get the right answer
// even before the resolved event arrives. The result is -1 when the slot is unknown, which callers
// have to expect.
int32_t HeroManager::LocalPlayerIndex() const
{
    if (_localPlayerIndex >= 0)
        return _localPlayerIndex;
    const int32_t number = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return number >= 1 ? number - 1 : -1;
}

// An unknown local slot ends the call early, so -1 is not compared with the heroes' owner indices.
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

// Empty both for an entity without a mapped view and for a view that is not a HeroController. An
// entity still loading counts as unmapped here.
Engine::Ref<HeroController> HeroManager::GetHeroController(Lockstep::EntityHandle entity) const
{
    const Engine::Ref<IHero>* view = _entityViewMap->Find(entity);
    return view ? Engine::RefCast<HeroController>(*view) : Engine::Ref<HeroController>();
}

// The key is returned together with the view because the factory needs the same key to take the
// view back.
Engine::Task<std::pair<Engine::Ref<IHero>, std::string>> HeroManager::CreateHeroViewAsync(int32_t heroIdx, int32_t area)
{
    const std::string key = GetHeroKey(heroIdx);
    const std::shared_ptr<IFactory<IHero>> factory = _factory;
    const Engine::Ref<IHero> view = factory ? co_await factory->CreateAsync(key, {}) : Engine::Ref<IHero>();
    // The owner's equipped skin replaces the body before anyone sees the view.
    if (view && _bodySwapper) {
        // A local handle keeps the swapper in use for the whole wait, even if Initialize replaces
        // the member meanwhile.
        const Engine::Owned<HeroSkinBodySwapper> swapper = _bodySwapper;
        co_await swapper->ApplyAsync(view, heroIdx, area);
    }
    co_return std::make_pair(view, key);
}

// Gate for both the summon and the transform flow. An empty row means stop: the entity already has
// a view, is already loading, or has no hero data. A returned row means the entity is now marked
// as summoning, and from then on the flow must remove that mark on each of its exits, or later
// summons of the entity would be refused.
SpecRow<HeroDefData> HeroManager::BeginViewFlow(Lockstep::EntityHandle entity, int32_t heroIndex)
{
    if (_entityViewMap->Contains(entity) || _summoningEntities.contains(entity) || !_cellPlacer)
        return {};
    // The hero index is the peer's choice: an index without a row gets no view.
    SpecRow<HeroDefData> row = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    if (row)
        _summoningEntities.insert(entity);
    return row;
}

// Loads the view and decides whether it is still wanted. When it is not, the view, the summoning
// mark and the reserved cell are all given back here, so callers simply return on an empty result.
// The arguments are copies because the caller's originals may be gone after a suspension, and the
// handle to the manager is tested after each wait before members are used.
Engine::Task<Engine::Ref<IHero>> HeroManager::LoadLiveViewAsync(
    Lockstep::EntityHandle entity, HeroDefData heroData, int32_t area, Engine::Ref<MapCell> reserved)
{
    const Engine::Ref<HeroManager> self(this);
    const std::shared_ptr<EntityViewMap> views = _entityViewMap;
    const std::shared_ptr<IFactory<IHero>> factory = _factory;
    const auto [view, key] = co_await CreateHeroViewAsync(heroData.HeroIdx, area);
    if (!self)
        co_return Engine::Ref<IHero>();
    // A client that starts late hears summons while it catches up, before the match is handed to the presentation:
    // the view waits for the first frame, which tells whether the hero is still there and where it stands. A clear
    // ends the wait with the match it belongs to.
    while (view && !QuantumViewFrame::Predicted() && _summoningEntities.contains(entity)) {
        co_await Engine::NextFrame(DestroyToken());
        if (!self)
            co_return Engine::Ref<IHero>();
    }
    // A view that arrives for a removed entity, or one another flow has meanwhile mapped, goes straight back.
    if (!view || !_summoningEntities.contains(entity) || IsEntityGone(QuantumViewFrame::Predicted(), entity)
        || views->Contains(entity)) {
        // The order of the tests above matters: the wait loop can end without a frame only if the
        // view is empty or the mark is gone, and both are checked before the frame is handed to
        // IsEntityGone.
        if (view && factory)
            factory->Release(key, view);
        _summoningEntities.erase(entity);
        if (_cellPlacer)
            _cellPlacer->ReleaseReservedCell(reserved);
        co_return Engine::Ref<IHero>();
    }
    // The key is stored in the view here, and RetireView later reads it back to release the view
    // under the same name.
    view->Setup(heroData, _statCalculator, key, area);
    co_return view;
}

// playerIndex counts from 1, while areas and owner indices count from 0. With isRejoinRestore the
// hero already stands somewhere in the simulation, so the summon is neither recorded, announced to
// the simulation nor shown with an effect; CorrectPosition moves the view to the simulated place
// instead.
Engine::Task<> HeroManager::OnHeroSummoned(
    Lockstep::EntityHandle entity, int32_t heroIndex, int32_t playerIndex, bool isRejoinRestore)
{
    const SpecRow<HeroDefData> row = BeginViewFlow(entity, heroIndex);
    if (!row)
        co_return;
    const HeroDefData heroData = *row;
    const Engine::Ref<HeroManager> self(this);
    const std::shared_ptr<EntityViewMap> views = _entityViewMap;
    const int32_t area = playerIndex - 1;
    // Reserved before the load starts, so that two summons loading at the same time do not settle
    // on one cell. From here on the reservation must end in a placement or a release.
    const Engine::Ref<MapCell> reserved = _cellPlacer->ReserveCellForArea(area);

    const Engine::Ref<IHero> view = co_await LoadLiveViewAsync(entity, heroData, area, reserved);
    if (!self || !view)
        co_return;

    // A forced cell comes first, then the reserved one, then any available cell. The entity link
    // has to precede this, as the commands and owner checks further down read the entity and owner
    // from the hero.
    const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view);
    if (hero) {
        hero->LinkQuantumEntity(entity, area);
        if (_benchSkillToggler)
            _benchSkillToggler->Track(hero);
        if (_cellPlacer->TryPlaceForced(*hero, area))
            _cellPlacer->ReleaseReservedCell(reserved); // the cell picked before the view loaded stays free
        else if (!_cellPlacer->TryPlaceOnReservedCell(*hero, reserved))
            _cellPlacer->PlaceHeroOnAvailableCell(*hero, area);
        // The position command is built from the cell the hero now occupies, so it can only follow
        // the placement.
        if (!isRejoinRestore) {
            RecordSummonCell(*hero, heroIndex, playerIndex);
            SyncInitialPosition(*hero);
        }
        if (_handlerInstaller) {
            _handlerInstaller->SetupAttackHandler(*hero, heroData);
            _handlerInstaller->SetupSkillHandler(*hero, heroData, isRejoinRestore);
        }
        // ShowSpawn reads the current cell without testing it, so a hero that found no cell must
        // not get there.
        if (hero->CurrentCell() && !isRejoinRestore)
            ShowSpawn(hero, heroData);
    } else {
        _cellPlacer->ReleaseReservedCell(reserved);
    }
    // The view is mapped before the mark is removed, with no suspension in between, so a repeated
    // summon of this entity is refused at all times.
    views->InsertOrAssign(entity, view);
    _summoningEntities.erase(entity);
    if (const Engine::Ref<IBuffService> buffs = BuffService())
        buffs->RegisterAllyUnit(Engine::Ref<IUnit>(view));
    // Has to come after the mapping: the correction for a fresh summon goes through OnHeroMoved,
    // which finds the hero in the map.
    if (hero)
        CorrectPosition(hero, entity, playerIndex, isRejoinRestore);
}

// Only the local player's summons are recorded. Both sides of the comparison count from 1, so
// playerIndex is used here without subtracting.
void HeroManager::RecordSummonCell(const HeroController& hero, int32_t heroIndex, int32_t playerIndex) const
{
    const Engine::Ref<MapCell> cell = hero.CurrentCell();
    if (!cell || PlayerNumber(playerIndex) != LocalPlayerSlotResolver::UserPlayerIndex())
        return;
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            recorder->UpdateLastHeroSummonCell(heroIndex, cell->GridPosition().x, cell->GridPosition().y);
}

// Remote heroes, balance tests and a missing trail channel get the spawn effect at once. A local
// hero stays hidden until its trail lands, and the callback then shows it and plays the effect at
// the position taken before the trail started.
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
    // The trail flies to the cell's view position, whereas commands to the simulation use its
    // world position.
    const glm::vec3 target = hero->CurrentCell()->ViewPosition();
    const Engine::Ref<EffectEventChannel> effects = _effectEventChannel;
    _trailEventChannel->RequestHeroSummonTrail(
        heroData.SpellIndex, target, Callback<void()>(this, std::function<void()>([this, hero, effects, position]() {
            // A trail switched off in flight lands at once: as the battle goes, after its heroes (and in a game that
            // closes, with the effects' own scene going too), where a spawn would be shown to nobody.
            if (!hero || !IsActiveAndEnabled())
                return;
            hero->SetVisualHidden(false);
            if (effects)
                effects->SpawnEffect(EEffectType::Effect_HeroSpawn, position, {});
        })));
}

// Brings a newly placed view to where the simulation has the hero. A move that arrived while the
// view was loading found no mapped hero and was dropped, and this is where it is made up for.
void HeroManager::CorrectPosition(
    const Engine::Ref<HeroController>& hero, Lockstep::EntityHandle entity, int32_t playerIndex, bool isRejoinRestore)
{
    // A restored hero takes the predicted frame, a fresh summon the verified one; each falls back
    // on the other when its first choice is missing.
    const Lockstep::Frame* frame = isRejoinRestore
        ? (QuantumViewFrame::Predicted() ? QuantumViewFrame::Predicted() : QuantumViewFrame::Verified())
        : (QuantumViewFrame::Verified() ? QuantumViewFrame::Verified() : QuantumViewFrame::Predicted());
    const auto* transform = frame ? frame->TryGet<Lockstep::Transform2D>(entity) : nullptr;
    if (!transform)
        return;
    const glm::vec3 position(
        float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat, 0);
    // The local hero keeps the cell just chosen for it, which was also sent out as a command. For
    // other heroes a position within about 0.00001 of the origin is passed over, since 1e-10 is
    // compared with the squared length.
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
    // On a restore another unit may already have been given the hero's true cell, because restored
    // heroes are first placed wherever there is room.
    const Engine::Ref<ICellPlaceable> other = cell->Occupant();
    const Engine::Ref<ICellPlaceable> self = Engine::RefCast<ICellPlaceable>(hero);
    if (!other || other == self) {
        hero->PlaceOnCell(cell);
        return;
    }
    // The two units trade places. Both cells and both units are detached before either is placed
    // again; otherwise each destination would still count as occupied by the other.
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

// Tells the simulation which cell the presentation picked. A hero without a cell sends nothing.
// The coordinates are converted to fixed point, the form the simulation computes with.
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

// Positions are snapped to the nearest cell of the player's own area, and a hero already on that
// cell is left alone, so repeated events do no harm.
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

// A hero in the middle of a move does not play the attack, nor does one whose target has no view
// or no transform left.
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

// An entity still loading is not mapped and is ignored here; LoadLiveViewAsync notices that it is
// gone and returns the view itself.
void HeroManager::OnHeroDespawned(Lockstep::EntityHandle entity, int32_t)
{
    const Engine::Ref<IHero>* found = _entityViewMap->Find(entity);
    if (!found)
        return;
    // Copied out of the map because the pointer from Find is no longer valid after the Erase at
    // the end.
    const Engine::Ref<IHero> view = *found;
    if (const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>())
        if (const auto inGame = user->UserInGameModel())
            inGame->RemoveHeroSkillEnhance(int(entity.Index));
    if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view)) {
        // The cell is emptied only if this hero still holds it, so a unit that has since moved in
        // is not thrown out.
        if (const Engine::Ref<MapCell> cell = hero->CurrentCell())
            cell->RemoveIfOccupiedBy(Engine::RefCast<ICellPlaceable>(hero));
        hero->UnregisterFromCell();
        hero->Clear();
    }
    RetireView(view);
    _entityViewMap->Erase(entity);
}

// Shared end of a view for despawn and transform. The release comes last, since the factory may
// reuse the view afterwards and it must by then be out of the buff service and switched off.
// Removing the map entry and freeing the cell are left to the caller.
void HeroManager::RetireView(const Engine::Ref<IHero>& view)
{
    if (!view)
        return;
    if (const Engine::Ref<IBuffService> buffs = BuffService())
        buffs->UnregisterAllyUnit(Engine::Ref<IUnit>(view));
    if (const Engine::Ref<UnitInfo> info = view->GetUnitInfo())
        info->Dispose();
    if (const Engine::Ref<Engine::Node> node = view->GetTransform())
        node->SetActive(false);
    if (_factory)
        _factory->Release(view->GetKey(), view);
}

// Captains can take part in swaps but are not in the hero map, so an entity without a hero view is
// taken to be the captain of the given player.
Engine::Ref<ICellPlaceable> HeroManager::ResolveSwapSide(Lockstep::EntityHandle entity, int32_t playerIndex) const
{
    if (const Engine::Ref<HeroController> hero = GetHeroController(entity))
        return Engine::RefCast<ICellPlaceable>(hero);
    const Engine::Ref<ICaptainService> captains = CaptainService();
    const Engine::Ref<ICaptain> captain
        = captains ? captains->GetCaptainByPlayerIndex(playerIndex) : Engine::Ref<ICaptain>();
    return Engine::RefCast<ICellPlaceable>(captain);
}

// The swap is checked completely before anything moves, so a refused one leaves both units where
// they were. Each destination is looked up in the area of the unit that goes there, and nothing
// happens when both units already stand on their targets.
void HeroManager::OnUnitSwapped(Lockstep::EntityHandle entityA, Lockstep::EntityHandle entityB, int32_t playerIndexA,
    int32_t playerIndexB, const glm::vec3& positionA, const glm::vec3& positionB)
{
    const Engine::Ref<ICellPlaceable> a = ResolveSwapSide(entityA, playerIndexA);
    const Engine::Ref<ICellPlaceable> b = ResolveSwapSide(entityB, playerIndexB);
    const Engine::Ref<IMapService> map = MapService();
    if (!a || !b || !map)
        return;
    const Engine::Ref<MapCell> cellA = map->GetNearestCellInArea(positionA, a->OwnerPlayerIndex());
    const Engine::Ref<MapCell> cellB = map->GetNearestCellInArea(positionB, b->OwnerPlayerIndex());
    if (!cellA || !cellB || (a->CurrentCell() == cellA && b->CurrentCell() == cellB))
        return;
    // A cell held by one of the two swapping units counts as free, since both are lifted first. In
    // a plain swap cellA is held by b and cellB by a, and both pass; a third unit on either cell
    // refuses the swap.
    const auto freeFor = [&](const Engine::Ref<MapCell>& cell) {
        const Engine::Ref<ICellPlaceable> occupant = cell->Occupant();
        return !occupant || occupant == a || occupant == b;
    };
    if (cellA != cellB && freeFor(cellA) && freeFor(cellB)) {
        // Both units leave the grid before either moves, or a would find its destination still
        // held by b.
        if (const Engine::Ref<MapCell> cell = a->CurrentCell())
            cell->Remove();
        if (const Engine::Ref<MapCell> cell = b->CurrentCell())
            cell->Remove();
        a->UnregisterFromCell();
        b->UnregisterFromCell();
        const bool movedA = a->MoveToCell(cellA);
        const bool movedB = b->MoveToCell(cellB);
        if (!movedA || !movedB)
            RLog::LogError(fmt::format("[Swap] 사전 검사 통과 후 배치 실패 - A {}, B {}", movedA, movedB), "Swap");
        return;
    }
    // Reached when both targets are the same cell or a third unit stands on one of them. The swap
    // is then only logged, with both grid positions.
    const glm::ivec2 gridA = cellA->GridPosition();
    const glm::ivec2 gridB = cellB->GridPosition();
    RLog::LogError(fmt::format("[Swap] 목적지 셀 점유 충돌로 스왑 미적용 - lane {}/{}, cellA ({}, {}), cellB ({}, {})",
                       playerIndexA, playerIndexB, gridA.x, gridA.y, gridB.x, gridB.y),
        "Swap");
}

// Replaces one hero by another on the same cell. The old view is torn down at once and its cell
// reserved, so that no other unit settles there while the new view loads.
Engine::Task<> HeroManager::OnHeroTransformed(
    Lockstep::EntityHandle oldEntity, Lockstep::EntityHandle newEntity, int32_t newHeroIndex, int32_t playerIndex)
{
    // Tested here as well as in BeginViewFlow because the old hero is removed in between; a
    // repeated event must be turned away before it tears anything down.
    if (_entityViewMap->Contains(newEntity) || _summoningEntities.contains(newEntity) || !_cellPlacer)
        co_return;
    const Engine::Ref<HeroManager> self(this);
    const std::shared_ptr<EntityViewMap> views = _entityViewMap;
    const int32_t area = playerIndex - 1;
    Engine::Ref<MapCell> target;
    int32_t facing = 0;
    if (const Engine::Ref<IHero>* found = views->Find(oldEntity)) {
        const Engine::Ref<IHero> old = *found;
        if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(old)) {
            target = hero->CurrentCell();
            if (target)
                target->Remove();
            hero->UnregisterFromCell();
            // Reserved only after the old hero has left the cell. The cell may be empty if the old
            // hero stood on none or had no view; the new hero then falls back to any available
            // cell.
            _cellPlacer->Reserve(target);
            facing = hero->GetFacing();
            hero->Clear();
        }
        RetireView(old);
        views->Erase(oldEntity);
    }
    // The old hero is gone whatever replaces it; a new hero index that a peer chose without a row gets no view.
    const SpecRow<HeroDefData> row = BeginViewFlow(newEntity, newHeroIndex);
    if (!row) {
        _cellPlacer->ReleaseReservedCell(target);
        co_return;
    }
    const HeroDefData heroData = *row;

    const Engine::Ref<IHero> view = co_await LoadLiveViewAsync(newEntity, heroData, area, target);
    if (!self || !view)
        co_return;
    if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(view)) {
        hero->LinkQuantumEntity(newEntity, area);
        if (_benchSkillToggler)
            _benchSkillToggler->Track(hero);
        // Skill enhancements are stored by entity index, so they have to be moved from the old
        // entity to the new one under the base hero both forms share.
        if (const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>())
            if (const auto inGame = user->UserInGameModel())
                inGame->TransferHeroSkillEnhance(
                    int(oldEntity.Index), int(newEntity.Index), _specHeroDef->GetBaseHeroIdx(heroData.HeroIdx));
        if (!_cellPlacer->TryPlaceOnReservedCell(*hero, target))
            _cellPlacer->PlaceHeroOnAvailableCell(*hero, area);
        // With no cell found and none forced, the hero is sent to the pentagram by command.
        // SyncInitialPosition then sends nothing, as it needs a cell, so the two commands exclude
        // each other.
        if (!hero->CurrentCell() && !_cellPlacer->GetForcedPlacementCell(area)) {
            auto enter = std::make_unique<PentagramHeroEnterCommand>();
            enter->HeroEntity = newEntity;
            UnitOpCommandSender::Send(std::move(enter));
        }
        SyncInitialPosition(*hero);
        if (_handlerInstaller) {
            _handlerInstaller->SetupAttackHandler(*hero, heroData);
            _handlerInstaller->SetupSkillHandler(*hero, heroData, false);
        }
        // The new hero takes over the old one's facing, or 0 if the old view was not found.
        hero->SetFacing(facing);
    } else {
        _cellPlacer->ReleaseReservedCell(target);
    }
    views->InsertOrAssign(newEntity, view);
    _summoningEntities.erase(newEntity);
    if (const Engine::Ref<IBuffService> buffs = BuffService())
        buffs->RegisterAllyUnit(Engine::Ref<IUnit>(view));
}

// Creates views for heroes that are already in the simulation, as after a rejoin. Heroes that are
// mapped or loading are skipped, so calling it again adds no second view.
void HeroManager::RestoreFromSnapshot()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    // Holds the entity index of each hero in the frame, including those that already have a view,
    // because the pruning below drops enhancements of indices not listed.
    std::set<int> live;
    std::vector<std::tuple<Lockstep::EntityHandle, int32_t, int32_t>> toSummon;
    frame->ForEach<HeroComponent>([&](Lockstep::EntityHandle entity, const HeroComponent& hero) {
        live.insert(int(entity.Index));
        if (!_entityViewMap->Contains(entity) && !_summoningEntities.contains(entity))
            toSummon.emplace_back(entity, hero.HeroIndex, hero.PlayerIndex);
    });
    // Summons start only after the walk over the frame is finished. They are not awaited and load
    // side by side, each with its own cell reservation.
    for (const auto& [entity, heroIndex, playerIndex] : toSummon)
        OnHeroSummoned(entity, heroIndex, playerIndex, true).Forget();
    if (const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>())
        if (const auto inGame = user->UserInGameModel())
            inGame->PruneHeroSkillEnhance(live);
}

// Ends the match for this manager: outside connections are cut first, then the views are detached
// and switched off, then the shared state is emptied. Initialize has to run again to restore the
// subscriptions.
void HeroManager::Clear()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroManager::HandleUserSlotResolved);
    DropSubscriptions();
    if (_masterSwitchWatcher)
        _masterSwitchWatcher->Dispose();
    _masterSwitchWatcher = {};
    if (_slotSourceReequipper)
        _slotSourceReequipper->Dispose();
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
    // A load still in flight finds its mark gone, stops waiting for a frame and hands its view
    // back to the factory.
    _summoningEntities.clear();
    if (_cellPlacer)
        _cellPlacer->Clear();
    // Lets the next match settle its own local slot, as HandleUserSlotResolved only fills in a
    // negative one.
    _localPlayerIndex = -1;
}

// The resolver's event is static and outlives this component, so the handler has to be taken off
// here even when Clear did not run. Repeating this after Clear is expected.
void HeroManager::OnDestroy()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &HeroManager::HandleUserSlotResolved);
    DropSubscriptions();
    if (_masterSwitchWatcher)
        _masterSwitchWatcher->Dispose();
    if (_slotSourceReequipper)
        _slotSourceReequipper->Dispose();
}

} // namespace Morvane::Template
