/*
 * Places a stationary projectile at the enemy's position when the base class triggers the skill,
 * and hands it the drone's timing values.
 */
#include "game/battle/skills/impl/MiniDroneSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MiniDroneSkill);

void MiniDroneSkill::OnManaActivate()
{
    // Built once per activation and shared by all requests, so the order must match what the drone
    // reads.
    _cachedValues = std::make_shared<const std::vector<float>>(
        std::vector<float> { GetSkillLevelValue(0), GetSkillLevelValue(1) });
    PreloadProjectile();
}

void MiniDroneSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    const auto transform = target ? target->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(2) / 100.0f));
    request.SpawnPosition = transform->Position();
    // No direction, because the drone starts on its spot instead of flying there.
    request.Direction = glm::vec3(0.0f);
    request.Values = _cachedValues;
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
