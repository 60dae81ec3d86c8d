/*
 * Fires projectiles with no direction at points from the path query and counts those still out, so
 * a cast at the cap does nothing. Activation must come first, as it builds the path query; each
 * completion callback gives one place back.
 */
#include "game/battle/skills/impl/FireMineSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/map/IMapService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FireMineSkill);

int FireMineSkill::MaxPlaceCount() const
{
    return Engine::TruncateToInt(GetSkillLevelValue(1));
}

void FireMineSkill::OnActivate()
{
    _activeMineCount = 0;
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _pathQuery.emplace(MapService());
    _playerIndex = OwnerCellSlot();
    PreloadProjectile();
}

void FireMineSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (_activeMineCount >= MaxPlaceCount() || !Projectiles() || !_pathQuery)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    request.SpawnPosition
        = _pathQuery->GetPlacementPoint(_playerIndex, OwnerPosition(), _context.GetOwnerAttackRange());
    request.Direction = glm::vec3(0.0f);
    // Counted before the launch, so a callback that came during the call would still find its own
    // mine to subtract.
    ++_activeMineCount;
    const Engine::Ref<FireMineSkill> self(this);
    Projectiles()->FireWithCallback(request, [self] {
        if (self)
            self->OnMineCompleted();
    });
}

} // namespace Morvane::Template
