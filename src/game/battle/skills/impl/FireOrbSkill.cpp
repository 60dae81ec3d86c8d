/*
 * Each cast fires one projectile with no direction at a path point chosen from the owner's
 * position and attack range. Activation must come first, as it sets the damage rate, hit cap and
 * path query.
 */
#include "game/battle/skills/impl/FireOrbSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/map/IMapService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FireOrbSkill);

void FireOrbSkill::OnActivate()
{
    _damageRate = GetSkillLevelValue(1) / 100.0f;
    _windowHitCap = SkillLevelValueLength() >= 3 ? Engine::TruncateToInt(GetSkillLevelValue(2)) : 0;
    _pathQuery.emplace(MapService());
    _playerIndex = OwnerCellSlot();
    PreloadProjectile();
}

void FireOrbSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!Projectiles() || !_pathQuery)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    request.SpawnPosition
        = _pathQuery->GetPlacementPoint(_playerIndex, OwnerPosition(), _context.GetOwnerAttackRange());
    request.Direction = glm::vec3(0.0f);
    // The slot travels as a float because the list holds one type: 8 seconds for slot 2 gives { 8,
    // 2 }.
    request.Values = std::make_shared<const std::vector<float>>(
        std::vector<float> { GetSkillLevelValue(0), static_cast<float>(_playerIndex) });
    request.MaxHitCount = _windowHitCap;
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
