/*
 * Sends shadow projectiles along positive x in parallel rows when the skill triggers. Activation
 * stores the rates and preloads the projectiles; a cast takes the current attack, fires the centre
 * row and then pairs on both sides of it, and locks the hero's movement.
 */
#include "game/battle/skills/impl/DragonFlightSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/units/heroes/HeroController.h"

#include <algorithm>
#include <memory>

namespace Morvane::Template {

REGISTER_COMPONENT(DragonFlightSkill);

void DragonFlightSkill::OnManaActivate()
{
    _initialDamageRate = GetSkillLevelValue(0) / 100.0f;
    _fireballDuration = GetSkillLevelValue(1);
    _dotDamageRate = GetSkillLevelValue(2) / 100.0f;
    if (!_shadowProjectileKey.empty())
        PreloadKey(_shadowProjectileKey);
    PreloadProjectile();
}

float DragonFlightSkill::GetCenterRowOffsetY() const
{
    // FireShadow adds the spawn height back, so in idle mode the centre row runs at the hero's
    // height: a hero at 2 and a spawn height of -0.5 give 2.5, and -0.5 + 2.5 is 2.
    return IdleMatchSession::IsActive() ? OwnerPosition().y - _spawnPosition.y : 0.0f;
}

void DragonFlightSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    const int64_t attack = _context.GetFinalAttack();
    // The first hit is cut to a whole number while the burn keeps its fraction: a rate of 1.5 on
    // 101 attack gives 151 here but 151.5 below.
    const int64_t initial = Engine::TruncateToInt<int64_t>(_initialDamageRate * static_cast<float>(attack));
    const float dot = _dotDamageRate * static_cast<float>(attack);
    const float centre = GetCenterRowOffsetY();
    FireShadow(centre, initial, dot);
    // A negative value counts as 0 and leaves the centre row alone. A value of 2 with a spacing of
    // 1 gives five rows, at -2, -1, 0, 1 and 2 from the centre.
    const int pairs = std::max(0, Engine::TruncateToInt(GetSkillLevelValue(3)));
    for (int i = 1; i <= pairs; ++i) {
        FireShadow(centre + _rowSpacing * static_cast<float>(i), initial, dot);
        FireShadow(centre - _rowSpacing * static_cast<float>(i), initial, dot);
    }
    if (const auto hero = OwnerHeroView())
        hero->LockMovement(_movementLockDuration);
}

void DragonFlightSkill::FireShadow(float rowOffsetY, int64_t damage, float dot) const
{
    ProjectileManager* launcher = Projectiles();
    if (!launcher)
        return;
    ProjectileRequest request;
    request.ProjectileKey = _shadowProjectileKey;
    request.ChildProjectileKey = GetSkillData().ProjectileKey;
    request.SpawnPosition = glm::vec3(_spawnPosition.x, _spawnPosition.y + rowOffsetY, _spawnPosition.z);
    request.Direction = glm::vec3(1.0f, 0.0f, 0.0f);
    request.DamageInfo = CreateDamageInfo(damage);
    request.IsLocal = true;
    request.Values
        = std::make_shared<const std::vector<float>>(std::vector<float> { _fireballDuration, dot, rowOffsetY });
    request.SkillIndex = _context.SkillIndex;
    launcher->Fire(request);
}

} // namespace Morvane::Template
