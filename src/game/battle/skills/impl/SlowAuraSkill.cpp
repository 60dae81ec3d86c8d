/*
 * Keeps a slow entry for the owner's player in the shared slow service and fires damaging
 * projectiles at enemies in range. A change in the spell count recomputes the slow rate, while
 * deactivation and unequipping both set it back to zero. Shots take a separate path, from a range
 * query to a request for the projectile manager.
 */
#include "game/battle/skills/impl/SlowAuraSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/patterns/SceneServiceLocator.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(SlowAuraSkill);

Engine::Ref<GlobalSlowService> SlowAuraSkill::SlowService() const
{
    const auto* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<GlobalSlowService>() : Engine::Ref<GlobalSlowService>();
}

void SlowAuraSkill::OnSpellCountChanged(int count)
{
    if (!IsLocalAuthority())
        return;
    if (const auto slow = SlowService()) {
        // The cap applies after the multiplication: with 10 percent per copy and a cap of 25,
        // three copies give 0.30, cut to 0.25.
        const float rate
            = std::min(GetSkillLevelValue(1) / 100.0f * static_cast<float>(count), GetSkillLevelValue(2) / 100.0f);
        slow->SetSlow(_context.OwnerPlayerIndex, Engine::Ref<Engine::Object>(this), rate);
    }
}

void SlowAuraSkill::ClearSlow()
{
    // Uses the same player and source as the slow that was set, so the zero rate reaches that
    // entry.
    if (const auto slow = SlowService())
        slow->SetSlow(_context.OwnerPlayerIndex, Engine::Ref<Engine::Object>(this), 0.0f);
}

void SlowAuraSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    // The passed target stays the choice when the range query finds nobody.
    Engine::Ref<IEnemy> chosen = target;
    if (const auto enemies = EnemyService()) {
        const int32_t found = enemies->GetEnemiesInRangeNonAlloc(
            OwnerPosition(), _context.GetOwnerAttackRange(), _rangeBuffer, EnemyLaneFilter());
        if (found > 0)
            chosen = _rangeBuffer[static_cast<size_t>(Engine::Random::Shared().Range(0, found))];
    }
    if (!chosen || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f));
    // The length is checked first, so a row with three values is not read past its end.
    request.MaxHitCount = SkillLevelValueLength() >= 4 ? Engine::TruncateToInt(GetSkillLevelValue(3)) : 0;
    Projectiles()->FireAtTarget(request, chosen);
}

} // namespace Morvane::Template
