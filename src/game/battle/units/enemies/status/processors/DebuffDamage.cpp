/*
 * Gives burn and HP-ratio damage one way to choose a damage type and to fill in a hit.
 */
#include "game/battle/units/enemies/status/processors/DebuffDamage.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

EDamageType DebuffDamage::DamageTypeOf(const DebuffInfo& info)
{
    // `Value1` carries the enum's number as a float, so 2.0 selects the enumerator with value 2.
    return info.ValueCount >= 2 ? static_cast<EDamageType>(Engine::TruncateToInt<int32_t>(info.Value1))
                                : EDamageType::Physical;
}

DamageInfo DebuffDamage::Hit(
    const Engine::Ref<IUnit>& owner, const Engine::Ref<IEnemy>& enemy, int64_t damage, EDamageType type)
{
    DamageInfo hit;
    hit.Owner = owner;
    hit.Damage = damage;
    hit.DamageType = type;
    // `enemy` is dereferenced unchecked, so callers must pass a valid one. Without a transform
    // `HitPosition` keeps its default.
    if (const auto transform = enemy->GetTransform()) {
        const glm::vec3 position = transform->Position();
        hit.HitPosition = glm::vec2(position.x, position.y);
    }
    return hit;
}

} // namespace Morvane::Template
