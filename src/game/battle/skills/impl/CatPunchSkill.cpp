/*
 * A won roll strikes the target and then adds mana to the first mana skill found on the owner or
 * its children. That skill is looked up once after initialisation, with inactive components
 * included.
 */
#include "game/battle/skills/impl/CatPunchSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CatPunchSkill);

void CatPunchSkill::OnPostInitialize()
{
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _ownerManaSkill = owner ? owner->GetComponentInChildren<ManaSkillBase>(true) : Engine::Ref<ManaSkillBase>();
}

void CatPunchSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    StrikeTarget(target, SkillDamage(DamageRate()), EStrikeDelivery::FireAtTarget);
    // Without a mana skill the punch is still delivered and only the refill is left out.
    if (ManaSkillBase* mana = _ownerManaSkill.TryGet())
        mana->AddMana(Engine::TruncateToInt(GetSkillLevelValue(2)));
}

} // namespace Morvane::Template
