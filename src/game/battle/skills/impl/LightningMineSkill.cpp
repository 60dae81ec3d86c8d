/*
 * Places mines up to a cap tracked in _activeMineCount, which OnExecute raises and the
 * projectile's completion callback lowers. OnActivate has to run first, as it builds the path
 * query that placement needs.
 */
#include "game/battle/skills/impl/LightningMineSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/map/IMapService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LightningMineSkill);

int LightningMineSkill::MaxPlaceCount() const
{
    return Engine::TruncateToInt(GetSkillLevelValue(4));
}

DebuffInfo LightningMineSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Slow, GetSkillLevelValue(1), GetSkillLevelValue(3));
}

void LightningMineSkill::OnActivate()
{
    _activeMineCount = 0;
    _pathQuery.emplace(MapService());
    _playerIndex = OwnerCellSlot();
    PreloadProjectile();
}

void LightningMineSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (_activeMineCount >= MaxPlaceCount() || !Projectiles() || !_pathQuery)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(2) / 100.0f));
    // The target plays no part here; the point follows from the owner's position and attack range.
    request.SpawnPosition
        = _pathQuery->GetPlacementPoint(_playerIndex, OwnerPosition(), _context.GetOwnerAttackRange());
    request.Direction = glm::vec3(0.0f);
    request.Values = EffectiveSkillValues();
    request.DebuffInfo = GetDebuffInfo();
    // Counted before the call, so that a completion arriving at once finds its mine to subtract;
    // otherwise the floor at 0 would swallow it and the count would stay one too high.
    ++_activeMineCount;
    const Engine::Ref<LightningMineSkill> self(this);
    Projectiles()->FireWithCallback(request, [self] {
        if (self)
            self->OnMineCompleted();
    });
}

} // namespace Morvane::Template
