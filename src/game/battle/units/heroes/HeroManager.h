#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/heroes/HeroCellPlacer.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventDispatcher.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

class EffectEventChannel;
class HeroBenchSkillToggler;
class HeroHandlerInstaller;
class HeroLiveStatRefresher;
class HeroSlotSourceReequipper;
class ICellPlaceable;
class HeroSkinBodySwapper;
class MasterClientSwitchWatcher;
class IBuffService;
class ICaptainService;
class IEnemyService;
class IMapService;
class SpecData_HeroDef;
class TrailEffectEventChannel;

/// The battle's hero views, one for every simulation hero of every player: made from the pool when the simulation
/// summons a hero, placed on a cell of its owner's area, given its attack and skills, walked to the cells the
/// simulation moves it to, told when it attacks, and given back to the pool when the simulation removes it.
class HeroManager final : public Engine::Component, public IHeroService {
public:
    FIELDS(HeroManager)

    /// A hero that a player can bring into the match; `owner` is the player's zero-based slot, -1 the local player.
    struct MatchHero {
        int32_t heroIdx = 0;
        int32_t owner = -1;
    };

    /// In summon order, which shows in the order of the commands sent for the heroes.
    using EntityViewMap = Engine::OrderedMap<Lockstep::EntityHandle, Engine::Ref<IHero>, EntityHandleLess>;

    Engine::Task<> Initialize(std::shared_ptr<IFactory<IHero>> factory) override;
    void PlayEffectOnLocalHeroes(int32_t effectType) override;
    void SetHeroPlacementSequence(const std::vector<Engine::Ref<MapCell>>& cells) override;
    Engine::Ref<HeroController> GetHeroController(Lockstep::EntityHandle entity) const override;
    int32_t LocalPlayerIndex() const override;
    void Clear() override;

    Engine::Ref<StatCalculator> GetStatCalculator() const { return _statCalculator; }
    const std::string& GetHeroKey(int32_t heroIdx);
    const EntityViewMap& Views() const { return *_entityViewMap; }
    HeroCellPlacer* CellPlacer() { return _cellPlacer ? &*_cellPlacer : nullptr; }

    Engine::Task<> OnHeroSummoned(
        Lockstep::EntityHandle entity, int32_t heroIndex, int32_t playerIndex, bool isRejoinRestore);
    void OnHeroMoved(Lockstep::EntityHandle entity, int32_t playerIndex, const glm::vec3& position);
    void OnHeroAttackExecuted(
        Lockstep::EntityHandle entity, Lockstep::EntityHandle targetEntity, int32_t skillIndex, int32_t playerIndex);
    void OnHeroDespawned(Lockstep::EntityHandle entity, int32_t playerIndex);
    /// Positions in simulation units.
    void OnUnitSwapped(Lockstep::EntityHandle entityA, Lockstep::EntityHandle entityB, int32_t playerIndexA,
        int32_t playerIndexB, const glm::vec3& positionA, const glm::vec3& positionB);
    Engine::Task<> OnHeroTransformed(
        Lockstep::EntityHandle oldEntity, Lockstep::EntityHandle newEntity, int32_t newHeroIndex, int32_t playerIndex);
    /// After a rejoin: a view for every hero of the state that has none.
    void RestoreFromSnapshot();
    /// Adds the heroes that the match's players can bring to `heroes`, each with the forms it can take: the local
    /// player's own; another player's bought ones; every hero for a bot, and for a slot of the first `slotCount`
    /// whose player has not joined yet.
    void AddMatchHeroes(const Lockstep::Frame& frame, int32_t slotCount, std::vector<MatchHero>& heroes) const;
    /// Adds to `heroes` the base of `heroIdx` and every form it can take, for `owner`, as a brought hero is listed:
    /// those listed for `owner` already are not added again. Nothing for a hero that has no row.
    void AddHeroForms(int32_t heroIdx, int32_t owner, std::vector<MatchHero>& heroes) const;
    /// At the loading screen: rasterises the sprites of those heroes' views in the skins their owners wear, of their
    /// skills and projectiles, and the pictures of them that the battle's menus show, so that no hero's first summon
    /// or first shot turns them into pixels in its frame.
    Engine::Task<> PreloadSpritesAsync(std::vector<MatchHero> heroes);
    /// Recomputes the local player's heroes; the skills of the listed base heroes are rebuilt.
    void RefreshLocalHeroStats(const std::set<int32_t>& reequipBaseHeroIdxs);
    /// Weighs again which client acts for the heroes' skills; -1 for every slot.
    void RefreshSkillAuthority(int32_t changedSlot);

    /// Sends the simulation the cell the hero was placed on.
    static void SyncInitialPosition(const HeroController& view);

protected:
    void OnDestroy() override;

private:
    template <typename T> Engine::Ref<T> ResolveService(Engine::Ref<T>& cached) const;
    Engine::Ref<IEnemyService> EnemyService() const { return ResolveService(_enemyService); }
    Engine::Ref<IMapService> MapService() const { return ResolveService(_mapService); }
    Engine::Ref<IBuffService> BuffService() const { return ResolveService(_buffService); }
    Engine::Ref<ICaptainService> CaptainService() const { return ResolveService(_captainService); }

    /// The row of a summon or transform that may start, the entity then marked as summoning; none otherwise.
    SpecRow<HeroDefData> BeginViewFlow(Lockstep::EntityHandle entity, int32_t heroIndex);
    Engine::Task<std::pair<Engine::Ref<IHero>, std::string>> CreateHeroViewAsync(int32_t heroIdx, int32_t area);
    /// A set-up view for the entity, or none when it cannot be made or the entity went meanwhile; then the entity
    /// is no longer summoning and the reservation is released.
    Engine::Task<Engine::Ref<IHero>> LoadLiveViewAsync(
        Lockstep::EntityHandle entity, HeroDefData heroData, int32_t area, Engine::Ref<MapCell> reserved);
    void ShowSpawn(const Engine::Ref<HeroController>& hero, const HeroDefData& heroData);
    /// Gives the local player's logged summon the cell the hero took.
    void RecordSummonCell(const HeroController& hero, int32_t heroIndex, int32_t playerIndex) const;
    void CorrectPosition(const Engine::Ref<HeroController>& hero, Lockstep::EntityHandle entity, int32_t playerIndex,
        bool isRejoinRestore);
    void HandleUserSlotResolved();
    void HandleMasterSwitched();
    void DropSubscriptions();
    Engine::Ref<ICellPlaceable> ResolveSwapSide(Lockstep::EntityHandle entity, int32_t playerIndex) const;
    /// Gives a view back to the pool after taking it off the board.
    void RetireView(const Engine::Ref<IHero>& view);

    Engine::Ref<StatCalculator> _statCalculator; // the match's, from the global services
    std::shared_ptr<IFactory<IHero>> _factory;
    int32_t _localPlayerIndex = -1;
    std::shared_ptr<EntityViewMap> _entityViewMap = std::make_shared<EntityViewMap>();
    std::set<Lockstep::EntityHandle, EntityHandleLess> _summoningEntities;
    std::optional<HeroCellPlacer> _cellPlacer;
    Engine::Owned<HeroHandlerInstaller> _handlerInstaller;
    Engine::Owned<HeroBenchSkillToggler> _benchSkillToggler;
    Engine::Owned<HeroSlotSourceReequipper> _slotSourceReequipper;
    Engine::Owned<HeroLiveStatRefresher> _liveStatRefresher;
    Engine::Owned<MasterClientSwitchWatcher> _masterSwitchWatcher;
    Engine::Owned<HeroSkinBodySwapper> _bodySwapper;
    std::vector<Lockstep::Subscription> _subscriptions;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    std::map<int32_t, std::string> _heroKeyCache;
    mutable Engine::Ref<IEnemyService> _enemyService;
    mutable Engine::Ref<IMapService> _mapService;
    mutable Engine::Ref<IBuffService> _buffService;
    mutable Engine::Ref<ICaptainService> _captainService;
};

} // namespace Morvane::Template
