#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillContext.h"
#include "game/tables/hero/SpecData_Skill.h"

#include <string>

namespace Morvane::Template {

class BaseSkill;
class IPoolService;
class IPrefabService;
class IUnit;

/// Turns a skill's table row into a live, activated skill taken from the object pool under its owner's transform, and
/// gives skills back. One per owner unit; a skin's template that cannot be loaded falls back to the skill's own.
class SkillFactory final : public Engine::Object {
public:
    SkillFactory(
        Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService, Engine::Ref<IUnit> owner);

    Engine::Task<Engine::Ref<BaseSkill>> CreateAsync(
        SkillData skillData, SkillContext context, std::string prefabKeyOverride);
    Engine::Task<Engine::Ref<BaseSkill>> SpawnAsync(SkillData skillData, SkillContext context, std::string key);
    /// The caller deactivates the skill first.
    void Release(const Engine::Ref<BaseSkill>& skill);

private:
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IUnit> _owner;
};

} // namespace Morvane::Template
