#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Morvane::Template {

class IEnemy;
class IGameFlowService;
template <typename T> class IFactory;

/// The battle's enemy views: the living-enemy queries of projectiles and skills, and the simulation's enemy events.
/// A lane filter below 0 means every lane.
class IEnemyService {
public:
    virtual Engine::Task<> Initialize(std::shared_ptr<IFactory<IEnemy>> factory, Engine::Ref<IGameFlowService> gameFlow)
        = 0;
    virtual Engine::Ref<IEnemy> GetView(Lockstep::EntityHandle entity) const = 0;
    /// The living enemy of the lane nearest to `position`; the earlier spawned wins a tie.
    virtual Engine::Ref<IEnemy> GetNearestEnemy(const glm::vec3& position, int32_t laneFilter) const = 0;
    /// Empties `results`, then adds in spawn order every living enemy of the lane within `range`; returns the count.
    virtual int32_t GetEnemiesInRangeNonAlloc(
        const glm::vec3& position, float range, std::vector<Engine::Ref<IEnemy>>& results, int32_t laneFilter) const
        = 0;
    virtual int32_t GetAliveEnemyCount() const = 0;
    /// The enemy reached the goal.
    virtual void OnEnemyRemoved(Lockstep::EntityHandle entity) = 0;
    /// Starts making the view; `playerIndex` is the zero-based lane.
    virtual void OnEnemySpawned(Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex) = 0;
    virtual void OnEnemySkillInjected(Lockstep::EntityHandle entity, int32_t skillIndex) = 0;
    /// `hitPos` in simulation units; (0, 0) means the enemy's own position.
    virtual void OnEnemyDamaged(
        Lockstep::EntityHandle entity, float damage, int64_t remainHp, bool isCritical, const glm::vec2& hitPos)
        = 0;
    virtual void OnEnemyDied(
        Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex, int32_t gold, int32_t magicStone)
        = 0;
    /// Deactivates every view and forgets them.
    virtual void Clear() = 0;

protected:
    ~IEnemyService() = default;
};

} // namespace Morvane::Template
