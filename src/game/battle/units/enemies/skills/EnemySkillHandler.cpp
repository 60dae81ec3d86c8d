/*
 * Creates enemy skill views on demand and keeps one for each entity until it is released.
 * AttachAsync looks up the skill row, awaits the factory and stores the result in _skills, while
 * _pendingAttach marks entities whose view is still loading. Release and Clear remove that mark,
 * which is how an attach in flight learns that its result is no longer wanted. Views come from the
 * pool under the row's template key and must go back under the same key.
 */
#include "game/battle/units/enemies/skills/EnemySkillHandler.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "lockstep/Frame.h"

namespace Morvane::Template {

EnemySkillFactory::EnemySkillFactory(Engine::Ref<IPrefabService> prefabs, Engine::Ref<IPoolService> pool)
    : _prefabs(std::move(prefabs))
    , _pool(std::move(pool))
{
}

Engine::Task<Engine::Ref<EnemySkillBase>> EnemySkillFactory::CreateAsync(EnemySkillData data, EnemySkillContext context)
{
    if (data.PrefabKey.empty() || !_prefabs || !_pool)
        co_return Engine::Ref<EnemySkillBase>();
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabs->LoadAsync(data.PrefabKey);
    if (!prefab || !context.Owner)
        co_return Engine::Ref<EnemySkillBase>();
    // The owner is looked at after the load has finished, because its view may have gone or been
    // switched off in the meantime.
    const Engine::Ref<Engine::Node> owner = context.Owner->GetTransform();
    if (!owner || !owner->IsActiveInHierarchy())
        co_return Engine::Ref<EnemySkillBase>();
    const Engine::Ref<Engine::Node> instance = _pool->Spawn(data.PrefabKey, prefab, owner, std::nullopt, glm::vec3(0));
    if (!instance)
        co_return Engine::Ref<EnemySkillBase>();
    const Engine::Ref<EnemySkillBase> skill = instance->GetComponent<EnemySkillBase>();
    if (!skill) {
        // The node has already been taken from the pool, so it is handed back before giving up.
        _pool->Release(data.PrefabKey, instance);
        co_return Engine::Ref<EnemySkillBase>();
    }
    skill->Activate(std::move(data), std::move(context));
    co_return skill;
}

void EnemySkillFactory::Release(const EnemySkillData& data, const Engine::Ref<EnemySkillBase>& instance)
{
    if (data.PrefabKey.empty() || !instance || !_pool)
        return;
    Engine::Node& node = instance->GetNode();
    node.SetParent(nullptr, true);
    instance->Deactivate();
    _pool->Release(data.PrefabKey, Engine::Ref<Engine::Node>(&node));
}

EnemySkillHandler::EnemySkillHandler(
    Engine::Owned<EnemySkillFactory> factory, std::shared_ptr<SpecData_EnemySkill> table)
    : _factory(std::move(factory))
    , _specEnemySkill(std::move(table))
{
}

bool EnemySkillHandler::IsEntityAlive(Lockstep::EntityHandle entity)
{
    // Without a verified frame every entity counts as not alive.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    return frame && frame->Exists(entity);
}

Engine::Task<> EnemySkillHandler::AttachAsync(Lockstep::EntityHandle entity, Engine::Ref<IEnemy> owner, int skillIndex)
{
    if (!_specEnemySkill || !_factory || _skills.contains(entity) || _pendingAttach.contains(entity))
        co_return;
    _pendingAttach.insert(entity);
    const SpecRow<EnemySkillData> row = _specEnemySkill->GetEnemySkillData(skillIndex);
    if (!row) {
        _pendingAttach.erase(entity);
        co_return;
    }
    const Engine::Ref<EnemySkillFactory> factory(_factory);
    const Engine::Ref<EnemySkillBase> skill = co_await factory->CreateAsync(*row, { owner, entity });
    // The erase comes first so that the mark goes even when creation failed. It returns 0 if
    // Release or Clear ran during the load.
    const bool stillWanted = _pendingAttach.erase(entity) > 0 && IsEntityAlive(entity);
    if (!skill)
        co_return;
    if (stillWanted) {
        _skills[entity] = skill;
        co_return;
    }
    skill->Deactivate();
    if (factory)
        factory->Release(*row, skill);
}

void EnemySkillHandler::Release(Lockstep::EntityHandle entity)
{
    _pendingAttach.erase(entity);
    const auto found = _skills.find(entity);
    if (found == _skills.end())
        return;
    const Engine::Ref<EnemySkillBase> skill = found->second;
    _skills.erase(found);
    if (!skill)
        return;
    // Copied before Deactivate, so the pool key used below does not depend on what deactivation
    // leaves in the skill.
    const EnemySkillData data = skill->SkillData();
    skill->Deactivate();
    if (_factory)
        _factory->Release(data, skill);
}

void EnemySkillHandler::Clear()
{
    // Release erases from _skills, which would invalidate the iterator of a loop running directly
    // over the map.
    std::vector<Lockstep::EntityHandle> entities;
    for (const auto& [entity, skill] : _skills)
        entities.push_back(entity);
    for (const Lockstep::EntityHandle entity : entities)
        Release(entity);
    _skills.clear();
    _pendingAttach.clear();
}

} // namespace Morvane::Template
