#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/core/resource/PoolId.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Template;
}

namespace Morvane::Template {

class IEnemy;
class IPoolService;
class IPrefabService;
class IUnit;
class ProjectileController;
class StatCalculator;
class UnitInfo;

/// A hero's basic attack: fires the default skill's projectile from the fire point at the target the simulation chose,
/// armed with the hero's damage. Every client fires it; only the one with authority for the owner slot lets it hurt.
class HeroAttackHandler final : public Engine::Object {
public:
    HeroAttackHandler(Engine::Ref<IUnit> owner, SkillData skillData, HeroDefData heroData,
        Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService,
        Engine::Ref<StatCalculator> statCalculator, Engine::Ref<UnitInfo> unitInfo, int32_t ownerPlayerIndex);

    /// Starts the attack and does not wait for it.
    void Execute(Engine::Ref<IEnemy> target);
    bool IsDamageAuthority() const;
    DamageInfo BuildDamageInfo() const;
    void ReleaseProjectile(const Engine::Ref<ProjectileController>& projectile);
    int32_t GetUpgradeExtraProjectileCount() const;
    const std::string& ProjectileKey() const { return _projectileKey; }

    static glm::vec3 RotateZ(glm::vec3 dir, float angleDeg);

private:
    /// Where a shot leaves from and where it heads: none without a target in the scene.
    struct Aim {
        glm::vec3 position;
        glm::vec3 direction;
    };

    std::optional<Aim> AimAt(const Engine::Ref<IEnemy>& target) const;
    Engine::Task<> FireProjectileAsync(Engine::Ref<IEnemy> target);
    void Fire(const Engine::Ref<IEnemy>& target, const std::shared_ptr<const Engine::Template>& prefab, const Aim& aim);
    Engine::Ref<ProjectileController> SpawnProjectile(const std::shared_ptr<const Engine::Template>& prefab, const glm::vec3& position, const glm::vec3& direction,
        const DamageInfo& damageInfo, bool isLocal);
    void FireExtraProjectiles(const std::shared_ptr<const Engine::Template>& prefab, const Aim& aim, const DamageInfo& damageInfo, bool isLocal, int32_t extraCount, float spreadAngle);
    int64_t ComputeDamage() const;
    float BossDamageBonus() const;

    Engine::Ref<IUnit> _owner;
    SkillData _skillData;
    HeroDefData _heroData;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<UnitInfo> _unitInfo;
    int32_t _ownerPlayerIndex;
    std::string _projectileKey;
    PoolId _projectilePool; // the key's pool, resolved with the key
    std::shared_ptr<const Engine::Template> _prefab; // the key's template once loaded, kept for every later shot
};

} // namespace Morvane::Template
