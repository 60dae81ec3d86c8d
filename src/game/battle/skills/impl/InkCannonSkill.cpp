/*
 * Prepares an ink debuff on activation and, after a cast delay, fires a shot carrying it at the
 * triggering target or at a nearby substitute.
 */
#include "game/battle/skills/impl/InkCannonSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(InkCannonSkill);

void InkCannonSkill::OnShotActivate()
{
    _inkDebuffInfo = DebuffInfo::Single(EDebuffType::Ink, GetSkillLevelValue(3), GetSkillLevelValue(2));
    // The element travels as a second value beside the extra damage, hence the count of 2.
    _inkDebuffInfo.Value1 = static_cast<float>(_targetElement);
    _inkDebuffInfo.ValueCount = 2;
}

void InkCannonSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    DelayedCompletion::Start(
        _castDelay, _cts, Callback<void()>(this, std::function<void()>([this, target] { Fire(target); })));
}

void InkCannonSkill::Fire(Engine::Ref<IEnemy> target)
{
    // The target may have become invalid during the delay. A substitute is sought from the owner's
    // present position and must lie within attack range, compared as squares: at range 5, an
    // offset of (3, 4, 0) gives 25 and still passes.
    if (!IsValid(target)) {
        const auto enemies = EnemyService();
        const glm::vec3 from = OwnerPosition();
        target = enemies ? enemies->GetNearestEnemy(from, EnemyLaneFilter()) : Engine::Ref<IEnemy>();
        const float range = _context.GetOwnerAttackRange();
        if (!IsValid(target))
            return;
        const glm::vec3 d = target->GetTransform()->Position() - from;
        if (d.x * d.x + d.y * d.y + d.z * d.z > range * range)
            return;
    }
    FireAt(target, DamageOfValue(1), &_inkDebuffInfo);
}

} // namespace Morvane::Template
