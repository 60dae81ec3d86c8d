#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/core/effects/EEffectType.h"
#include "lockstep/EventDispatcher.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct EventPvpLaneDeadEvent;
struct EventSlotControlModeChanged;

namespace Morvane::Template {

class MasterClientSwitchWatcher;
class PvpCaptainIntroDirector;

class CaptainSkinInitializer;
class CaptainElementEffectHandler;
class CaptainSpellInitializer;
class EffectEventChannel;
class EnemyEventChannel;

/// The battle's captain views, one per player slot: made from the pool when the simulation spawns a captain, put on
/// its spawn cell (or, after a rejoin, the cell of its simulated position), walked to the cells the simulation moves
/// it to, and told to attack when its player's spells fire and to die when the lives run out. It also decides, slot by
/// slot, whether this client fires a captain's spells or only mirrors them, and decides again when a slot changes
/// hands (a bot takes over an absent player) or the relay room's master client changes.
class CaptainManager final : public Engine::Component, public ICaptainService {
public:
    FIELDS(
        CaptainManager, _summonEffectDelay, _summonEffectType, _shieldAuraEffectType, _shieldAuraOffset, _introDirector)

    Engine::Event<int32_t>& OnCaptainAppeared() override { return _onCaptainAppeared; }
    Engine::Task<> Initialize(std::shared_ptr<IFactory<ICaptain>> factory) override;
    Engine::Task<> SpawnCaptain(int32_t commanderIdx) override;
    Engine::Ref<ICaptain> CurrentCaptain() const override { return _currentCaptain; }
    void OnSpellExecuted(
        int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, Lockstep::EntityHandle targetEntity) override;
    void OnCaptainMoved(Lockstep::EntityHandle entity, int32_t playerIndex, const glm::vec3& newQuantumPos) override;
    Engine::Ref<ICaptain> GetCaptainByPlayerIndex(int32_t playerIndex) const override;
    Engine::Ref<CaptainController> GetCaptainController(int32_t playerIndex) const override;
    void Clear() override;

    Engine::Ref<ICaptain> GetView(Lockstep::EntityHandle entity) const;
    Engine::Task<> OnCaptainSpawned(
        Lockstep::EntityHandle entity, int32_t commanderIdx, int32_t playerIndex, bool isRejoinRestore);
    /// After a rejoin: a view for every captain of the state that has none.
    void RestoreFromSnapshot();
    /// At the loading screen: rasterises the sprites of every spell's skill and projectile, as a player may summon or
    /// be given any spell, with the spells' icons and the frames of their grades, so that no spell's first summon or
    /// first shot turns them into pixels in its frame.
    static Engine::Task<> PreloadSpellSpritesAsync();
    const std::string& GetCaptainKey(int32_t commanderIdx);
    int32_t LocalPlayerIndex() const { return _localPlayerIndex; }

protected:
    void OnDestroy() override;

private:
    void HandleLocalPlayerConfirmed(int32_t refIndex);
    void HandleUserSlotResolved();
    void RefreshCaptainPositions();
    void InitializeCaptainByMode(int32_t slot, const Engine::Ref<CaptainController>& controller);
    void PlaceCaptainOnSpawnCell(const Engine::Ref<CaptainController>& controller, int32_t slot);
    void PlaceCaptainOnQuantumPosition(
        const Engine::Ref<CaptainController>& controller, Lockstep::EntityHandle entity, int32_t slot);
    Engine::Task<> PlaySummonEffectDelayed(Engine::Ref<ICaptain> captain, int32_t slot, bool playIntro);
    void HandleLifeDepleted();
    void HandlePvpLaneDead(const EventPvpLaneDeadEvent& e);
    void OnSlotControlModeChanged(const EventSlotControlModeChanged& e);
    void HandleMasterSwitched();
    void RefreshLocalCaptainAuthority(bool forceResync);
    void DropSubscriptions();
    void InitLocalEffectHandler(Engine::Ref<CaptainElementEffectHandler> handler);

    Engine::Event<int32_t> _onCaptainAppeared;
    Engine::Ref<StatCalculator> _statCalculator; // the match's, from the global services
    float _summonEffectDelay = 0.5f; // seconds of engine time
    EEffectType _summonEffectType = EEffectType::Effect_PlayerSpawn;
    EEffectType _shieldAuraEffectType = EEffectType::Effect_Buff_Spell_Shield;
    glm::vec3 _shieldAuraOffset { 0, 0, 0 };
    Engine::Ref<PvpCaptainIntroDirector> _introDirector; // the duel's entrance of the local captain; may be missing

    std::shared_ptr<IFactory<ICaptain>> _factory;
    int32_t _localPlayerIndex = -1;
    int32_t _localPlayerRefIndex = -1;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    std::map<Lockstep::EntityHandle, Engine::Ref<ICaptain>, EntityHandleLess> _entityViewMap;
    std::map<int32_t, Engine::Ref<CaptainController>> _playerCaptainMap;
    std::set<Lockstep::EntityHandle, EntityHandleLess> _spawningEntities;
    std::map<int32_t, std::string> _captainKeyCache;
    Engine::Ref<ICaptain> _currentCaptain;
    Engine::Owned<CaptainSkinInitializer> _skinInitializer;
    Engine::Owned<CaptainSpellInitializer> _spellInitializer;
    Engine::Owned<MasterClientSwitchWatcher> _masterSwitchWatcher;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
