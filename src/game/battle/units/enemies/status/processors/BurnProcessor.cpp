/*
 * Deals a burn entry's damage on each tick as a hit built by `DebuffDamage` and taken by the
 * target's `IDamaged` side.
 */
#include "game/battle/units/enemies/status/processors/BurnProcessor.h"

#include "engine/base/Rounding.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/status/processors/DebuffDamage.h"

namespace Morvane::Template {

void BurnProcessor::OnTick(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info)
{
    if (info.IsRemote || info.ValueCount < 1)
        return;
    const Engine::Ref<IEnemy> enemy = Engine::RefCast<IEnemy>(target);
    const Engine::Ref<IDamaged> damaged = Engine::RefCast<IDamaged>(target);
    // Both casts must succeed: the enemy gives the hit its position, the damaged side receives it.
    if (!enemy || !damaged)
        return;
    // The fraction is dropped: 12.9 deals 12, while 0.9 becomes 0 and sends no hit.
    const int64_t damage = Engine::TruncateToInt<int64_t>(info.Value0);
    if (damage < 1)
        return;
    damaged->TakeDamage(DebuffDamage::Hit(owner, enemy, damage, DebuffDamage::DamageTypeOf(info)));
}

} // namespace Morvane::Template
