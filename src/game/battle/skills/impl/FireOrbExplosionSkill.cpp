/*
 * Each trigger fires a volley from the hero's fire position, every projectile towards its own
 * point from the path query. Activation reads the blast count, which also gates the trigger, and
 * packs two level values into one immutable vector that all requests share. Damage is computed
 * once, so the whole volley carries the same amount.
 */
#include "game/battle/skills/impl/FireOrbExplosionSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/map/IMapService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FireOrbExplosionSkill);

void FireOrbExplosionSkill::OnActivate()
{
    _blastCount = Engine::TruncateToInt(GetSkillLevelValue(2));
    _projectileValues = std::make_shared<const std::vector<float>>(
        std::vector<float> { GetSkillLevelValue(3), GetSkillLevelValue(4) });
    _pathQuery.emplace(MapService());
    PreloadProjectile();
}

void FireOrbExplosionSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    const int64_t damage = SkillDamage(GetSkillLevelValue(1) / 100.0f);
    if (damage < 1 || !Projectiles() || !_pathQuery)
        return;
    const glm::vec3 center = _context.GetFirePosition();
    const float range = _context.GetOwnerAttackRange();
    for (int i = 0; i < _blastCount; ++i) {
        const glm::vec3 point = _pathQuery->GetPlacementPoint(_context.OwnerPlayerIndex, center, range);
        ProjectileRequest request = CreateProjectileRequest(damage);
        request.SpawnPosition = center;
        // Left at full length, so the vector holds the distance to the point as well as the
        // heading.
        request.Direction = point - center;
        request.Values = _projectileValues;
        Projectiles()->Fire(request);
    }
}

} // namespace Morvane::Template
