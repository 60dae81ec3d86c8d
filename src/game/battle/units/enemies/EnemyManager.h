#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/units/common/EntityHandleLess.h"
#include "game/battle/units/enemies/EEnemyMovementType.h"
#include "game/battle/units/enemies/EnemyViewTable.h"
#include "game/battle/units/enemies/IEnemyService.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Lockstep {
class Frame;
}

class RuntimeConfig;
struct MatchGlobals;

namespace Morvane::Template {

class EnemyEventChannel;
class EnemySkillHandler;
class IPoolService;
struct EnemyInfo;

/// The battle's enemy views, one per simulation enemy: made from the pool when the simulation spawns one, kept in
/// spawn order for the queries of skills and projectiles, and handed back when the enemy dies, reaches the goal or
/// quietly leaves the verified frame.
class EnemyManager final : public Engine::Component, public IEnemyService {
public:
    FIELDS(EnemyManager, _pvpEnemySizeIncreasePerStack, _pvpEnemyMaxSizeMultiplier)

    static constexpr float CleanupIntervalSeconds = 0.5f;
    static constexpr int32_t OrphanGuardMinViewCount = 4;
    /// The copies of the views of each kind of this wave's and the next wave's enemies kept waiting in the pool: a
    /// tick spawns one enemy a lane at most, and making its view is most of what a spawn costs the frame.
    static constexpr int ViewsAhead = 2;

    Engine::Task<> Initialize(
        std::shared_ptr<IFactory<IEnemy>> factory, Engine::Ref<IGameFlowService> gameFlow) override;
    Engine::Ref<IEnemy> GetView(Lockstep::EntityHandle entity) const override;
    Engine::Ref<IEnemy> GetNearestEnemy(const glm::vec3& position, int32_t laneFilter) const override;
    int32_t GetEnemiesInRangeNonAlloc(const glm::vec3& position, float range, std::vector<Engine::Ref<IEnemy>>& results,
        int32_t laneFilter) const override;
    int32_t GetAliveEnemyCount() const override { return static_cast<int32_t>(_aliveEnemies.size()); }
    void OnEnemyRemoved(Lockstep::EntityHandle entity) override;
    void OnEnemySpawned(Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex) override;
    void OnEnemySkillInjected(Lockstep::EntityHandle entity, int32_t skillIndex) override;
    void OnEnemyDamaged(Lockstep::EntityHandle entity, float damage, int64_t remainHp, bool isCritical,
        const glm::vec2& hitPos) override;
    void OnEnemyDied(Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex, int32_t gold,
        int32_t magicStone) override;
    void Clear() override;

    /// Adds the kinds of enemy that the match's waves can bring to `kinds`, and the skills they come with to `skills`.
    static void AddStageKinds(const RuntimeConfig& config, std::vector<int32_t>& kinds);
    static void AddStageSkills(const RuntimeConfig& config, std::vector<int32_t>& skills);
    /// At the loading screen: rasterises the sprites of the views of those kinds of enemy and of what those skills
    /// show (a boss's forewarning on the board), so that no enemy's first spawn or skill turns its sprites into
    /// pixels in its frame.
    Engine::Task<> PreloadSpritesAsync(std::vector<int32_t> kinds, std::vector<int32_t> skills = {});
    /// After a rejoin: a view for every living enemy of the state that has none.
    void RestoreFromSnapshot();
    int32_t GetEntityViewCount() const { return static_cast<int32_t>(_entityViewMap.Size()); }
    const std::string& GetEnemyKey(int32_t enemyIndex);
    /// Tells the simulation how the enemy walks when its template says other than by waypoints and the entity does
    /// not walk so already: a rebuilt view must not send its enemy back to the start.
    static void SendMovementTypeCommandIfNeeded(
        const Lockstep::Frame& frame, Lockstep::EntityHandle entity, EEnemyMovementType movementType);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Engine::Task<> SpawnEnemyViewAsync(Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex);
    void RemoveView(Lockstep::EntityHandle entity, bool asDeath);
    void CleanupOrphans();
    /// In a frame that ran no simulation tick, tops up the pool's copies of the views that this wave's and the next
    /// wave's spawns will take, one copy a frame, so that the frames of the spawns take them instead of making them.
    /// With those kept, it makes the first copy of a kind that a later wave brings instead (`MakeFirstCopyAhead`).
    void MakeViewsAhead();
    /// Adds the kinds of enemy that the wave (from 1) may spawn; none for a wave the stage does not have.
    static void AddKindsOfWave(
        const RuntimeConfig& config, const MatchGlobals& globals, int32_t wave, std::vector<int32_t>& kinds);
    /// Makes one copy of the next kind of the waves after the next that has none in the pool. A kind's first copy
    /// loads its template and its look, and costs its frame some ten times what a later copy does (about a
    /// millisecond): made in the light frames of the waves before, it is not among the slowest frames of the wave that
    /// brings the kind, whose copies are then cheap to make ahead.
    void MakeFirstCopyAhead(const RuntimeConfig& config, const MatchGlobals& globals);
    /// The squared 3D distance of a living enemy of the lane with a transform; nothing for any other.
    static std::optional<float> SquaredDistanceInLane(
        const Engine::Ref<IEnemy>& enemy, const glm::vec3& position, int32_t laneFilter);
    /// A search reads, for each enemy in turn, its handle's life, the controller and the controller's node, which lie
    /// apart in memory. Asked for a stage at a time a few enemies ahead, each stage reading only what an earlier one
    /// asked for, their loads overlap instead of following one another.
    static void FetchAhead(const std::vector<Engine::Ref<IEnemy>>& enemies, size_t i) noexcept;
    void Forget(Lockstep::EntityHandle entity, const Engine::Ref<IEnemy>& view);
    /// Made on first need, for the battle.
    EnemySkillHandler& SkillHandler();
    float GetPvpEnemySizeMultiplier(const Lockstep::Frame& frame, int32_t lane) const;
    static void ResolveEnemySheetStat(const Lockstep::Frame& frame, int32_t enemyIndex, EnemyInfo& info);

    float _pvpEnemySizeIncreasePerStack = 0.05f;
    float _pvpEnemyMaxSizeMultiplier = 2;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    std::shared_ptr<IFactory<IEnemy>> _factory;
    Engine::Ref<IPoolService> _pool; // whose copies of the views are counted before more are made ahead
    /// Every hit the simulation confirms looks its view up here.
    EnemyViewTable _entityViewMap;
    std::vector<Engine::Ref<IEnemy>> _aliveEnemies;
    std::set<Lockstep::EntityHandle, EntityHandleLess> _pendingDeaths;
    std::set<Lockstep::EntityHandle, EntityHandleLess> _spawningEntities;
    std::vector<Lockstep::EntityHandle> _orphanedEntities;
    std::map<int32_t, std::string> _enemyKeyCache;
    float _cleanupTimer = 0;
    int32_t _lastTick = -1; // of the predicted frame in the last late update
    std::vector<int32_t> _kindsAhead; // the kinds of enemy whose views are made ahead, kept for its memory
    const RuntimeConfig* _firstCopiesConfig = nullptr; // the stage whose later kinds get a first copy ahead
    int32_t _firstCopiesWave = 0; // the wave (from 1) and the place among its kinds of the next kind to look at
    size_t _firstCopiesKind = 0;
    /// How many times the views were cleared: a view still waiting for its first frame belongs to the match before.
    uint64_t _clearCount = 0;
    Engine::Owned<EnemySkillHandler> _skillHandler;
};

} // namespace Morvane::Template
