/*
 * Activation fixes the hit limit and puts it in one shared constant vector, so a cast only works
 * out its damage and sends a projectile that carries the limit and the stun. Without a target or a
 * projectile manager a cast does nothing.
 */
#include "game/battle/skills/impl/ChainLightningSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ChainLightningSkill);

void ChainLightningSkill::OnActivate()
{
    // A level value of 3.9 gives 3, used both as the request's hit limit and as the single entry
    // of the shared values.
    _maxChainHits = Engine::TruncateToInt(GetSkillLevelValue(2));
    _chainValues = std::make_shared<const std::vector<float>>(std::vector<float> { static_cast<float>(_maxChainHits) });
}

DebuffInfo ChainLightningSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Stun, _context.ApplyStunDurationRelic(GetSkillLevelValue(1)));
}

void ChainLightningSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f));
    request.Values = _chainValues;
    request.MaxHitCount = _maxChainHits;
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template
