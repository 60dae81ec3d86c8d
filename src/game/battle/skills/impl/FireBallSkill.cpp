/*
 * Fires one multi-shot request whose directions are the vector from the spawn position to the
 * target, turned about the z axis in equal steps. Pierce count, damage and debuff are read from
 * the level values at each cast.
 */
#include "game/battle/skills/impl/FireBallSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"

#include <cmath>
#include <numbers>

namespace Morvane::Template {

REGISTER_COMPONENT(FireBallSkill);

int FireBallSkill::MaxPierceCount() const
{
    return Engine::TruncateToInt(GetSkillLevelValue(0));
}

DebuffInfo FireBallSkill::GetDebuffInfo() const
{
    return DebuffInfo::PermanentDefenseDown(GetSkillLevelValue(2));
}

void FireBallSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f));
    const glm::vec3 toTarget = target->GetTransform()->Position() - request.SpawnPosition;
    // Step 0 has cosine 1 and sine 0, so it keeps the aim itself; at step 2, 90 degrees, an aim of
    // (3, 0) becomes (0, 3). Every slot is overwritten, so nothing of the previous cast's aim
    // stays in the reused member.
    for (int i = 0; i < DirectionCount; ++i) {
        const float radians = static_cast<float>(i) * AngleStep * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        _directions[static_cast<size_t>(i)]
            = { toTarget.x * c - toTarget.y * s, toTarget.x * s + toTarget.y * c, toTarget.z };
    }
    request.MaxHitCount = MaxPierceCount();
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->FireMultiple(request, _directions);
}

} // namespace Morvane::Template
