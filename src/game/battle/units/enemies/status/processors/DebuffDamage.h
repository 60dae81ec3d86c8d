#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/DebuffInfo.h"

namespace Morvane::Template {

class IEnemy;
class IUnit;

/// The hits that damage-dealing debuffs send through the enemy's own damage intake.
struct DebuffDamage {
    static constexpr const char* MissingParameters = "디버프 파라미터 부족";

    /// The damage type an entry's second value names; Physical without one.
    static EDamageType DamageTypeOf(const DebuffInfo& info);
    /// A hit from the debuff's owner at the enemy's own position.
    static DamageInfo Hit(
        const Engine::Ref<IUnit>& owner, const Engine::Ref<IEnemy>& enemy, int64_t damage, EDamageType type);
};

} // namespace Morvane::Template
