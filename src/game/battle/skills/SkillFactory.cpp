/*
 * Creates skills in two steps, loading a prefab by key and then spawning an instance of it from
 * the pool. CreateAsync picks the key and may try a second one, SpawnAsync does the work for one
 * key, and Release hands the node back under the key the skill reports. Failure at any step gives
 * an empty reference.
 */
#include "game/battle/skills/SkillFactory.h"

#include "engine/scene/Node.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/RLog.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"

namespace Morvane::Template {

SkillFactory::SkillFactory(
    Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService, Engine::Ref<IUnit> owner)
    : _prefabService(std::move(prefabService))
    , _poolService(std::move(poolService))
    , _owner(std::move(owner))
{
}

Engine::Task<Engine::Ref<BaseSkill>> SkillFactory::CreateAsync(
    SkillData skillData, SkillContext context, std::string prefabKeyOverride)
{
    if (skillData.PrefabKey.empty())
        co_return Engine::Ref<BaseSkill>();
    const std::string key = prefabKeyOverride.empty() ? skillData.PrefabKey : prefabKeyOverride;
    if (auto skill = co_await SpawnAsync(skillData, context, key))
        co_return skill;
    // The key that just failed was already the skill's own, so a second attempt would only repeat
    // it.
    if (key == skillData.PrefabKey)
        co_return Engine::Ref<BaseSkill>();
    RLog::LogError("스킨 스킬 프리팹 로드 실패 - key: " + key + " / 기본 스킬로 폴백", "SkillFactory");
    co_return co_await SpawnAsync(skillData, context, skillData.PrefabKey);
}

Engine::Task<Engine::Ref<BaseSkill>> SkillFactory::SpawnAsync(
    SkillData skillData, SkillContext context, std::string key)
{
    if (!_prefabService || !_poolService)
        co_return Engine::Ref<BaseSkill>();
    const auto prefab = co_await _prefabService->LoadAsync(key);
    // The load may suspend this coroutine, so the pool service is checked again before use.
    if (!prefab || !_poolService)
        co_return Engine::Ref<BaseSkill>();
    const Engine::Ref<Engine::Node> parent = _owner ? _owner->GetTransform() : Engine::Ref<Engine::Node>();
    const Engine::Ref<Engine::Node> instance
        = co_await _poolService->SpawnAsync(key, prefab, parent, std::nullopt, glm::vec3(0.0f));
    if (!instance)
        co_return Engine::Ref<BaseSkill>();
    const auto skill = instance->GetComponent<BaseSkill>();
    if (!skill) {
        instance->SetActive(false);
        // An instance without a BaseSkill goes back under the key it was spawned with, as no
        // caller would get a reference to return.
        _poolService->Release(key, instance);
        co_return Engine::Ref<BaseSkill>();
    }
    // This is the key really used: after a fallback it is the skill's own, not the override.
    skill->Activate(skillData, context, key);
    co_return skill;
}

void SkillFactory::Release(const Engine::Ref<BaseSkill>& skill)
{
    if (!skill || skill->PoolKey().empty())
        return;
    const auto node = skill->NodeRef();
    if (!node)
        return;
    node->SetActive(false);
    if (_poolService)
        _poolService->Release(skill->PoolKey(), node);
}

} // namespace Morvane::Template
