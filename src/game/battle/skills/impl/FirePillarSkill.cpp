/*
 * Each trigger fires one projectile with no direction where the target stands at that moment. Mana
 * activation reads the level values once and packs duration and tick interval into a const vector,
 * which every later request shares without a new allocation.
 */
#include "game/battle/skills/impl/FirePillarSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FirePillarSkill);

void FirePillarSkill::OnManaActivate()
{
    _duration = GetSkillLevelValue(0);
    _tickInterval = GetSkillLevelValue(1);
    _damageRate = GetSkillLevelValue(2) / 100.0f;
    _cachedValues = std::make_shared<const std::vector<float>>(std::vector<float> { _duration, _tickInterval });
    PreloadProjectile();
}

void FirePillarSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    // Only the position is taken, so the spawn point does not follow a target that walks on.
    request.SpawnPosition = target->GetTransform()->Position();
    request.Direction = glm::vec3(0.0f);
    request.Values = _cachedValues;
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
