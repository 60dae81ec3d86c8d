#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/units/common/EntityHandleLess.h"
#include "game/battle/units/enemies/skills/EnemySkillBase.h"

#include <map>
#include <memory>
#include <set>

namespace Morvane::Template {

class IPoolService;
class IPrefabService;
class SpecData_EnemySkill;

/// Makes enemy skill views from their rows' templates, pooled by template key.
class EnemySkillFactory final : public Engine::Object {
public:
    EnemySkillFactory(Engine::Ref<IPrefabService> prefabs, Engine::Ref<IPoolService> pool);

    /// The skill, activated under its owner's view; none when a row, template, view or skill component is missing.
    Engine::Task<Engine::Ref<EnemySkillBase>> CreateAsync(EnemySkillData data, EnemySkillContext context);
    void Release(const EnemySkillData& data, const Engine::Ref<EnemySkillBase>& instance);

private:
    Engine::Ref<IPrefabService> _prefabs;
    Engine::Ref<IPoolService> _pool;
};

/// The battle's enemy skill views, one per enemy entity that carries a skill.
class EnemySkillHandler final : public Engine::Object {
public:
    EnemySkillHandler(Engine::Owned<EnemySkillFactory> factory, std::shared_ptr<SpecData_EnemySkill> table);

    Engine::Task<> AttachAsync(Lockstep::EntityHandle entity, Engine::Ref<IEnemy> owner, int skillIndex);
    void Release(Lockstep::EntityHandle entity);
    void Clear();
    static bool IsEntityAlive(Lockstep::EntityHandle entity);

private:
    Engine::Owned<EnemySkillFactory> _factory;
    std::shared_ptr<SpecData_EnemySkill> _specEnemySkill;
    std::map<Lockstep::EntityHandle, Engine::Ref<EnemySkillBase>, EntityHandleLess> _skills;
    std::set<Lockstep::EntityHandle, EntityHandleLess> _pendingAttach;
};

} // namespace Morvane::Template
