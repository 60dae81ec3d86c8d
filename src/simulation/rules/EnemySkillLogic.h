#pragma once

#include "simulation/SimulationTypes.h"

struct EnemyComponent;
struct EnemySkillComponent;

/// The behaviour of one enemy skill: a stateless object looked up by skill id; the per-enemy state lives in the
/// EnemySkillComponent.
class EnemySkillLogicBase {
public:
    virtual ~EnemySkillLogicBase() = default;
    virtual int32_t SkillIndex() const = 0;
    /// Whether the enemy stops before the goal and channels there.
    virtual bool HoldsBeforeGoal() const { return false; }
    virtual void OnHoldStarted(EnemySkillComponent& skill) const { }
    virtual void Update(
        Frame& frame, Fixed dt, EntityHandle entity, EnemyComponent& enemy, EnemySkillComponent& skill) const
        = 0;
};

/// The six skill logics by id.
struct EnemySkillLogicCatalog {
    static constexpr int32_t MAX_DENSE_TABLE_LENGTH = 1024;
    /// The logic of a skill id, or nothing.
    static const EnemySkillLogicBase* Get(int32_t skillIndex);
};
