/*
 * Multiplies a hit's raw damage by a defence factor, a debuff factor and, if the roll succeeds,
 * the critical rate, then cuts the product to a whole number of at least 1. The overload without a
 * generator passes in the shared one.
 */
#include "game/battle/rules/stats/EnemyDamageCalculator.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "game/battle/units/common/DamageInfo.h"

#include <cmath>
#include <limits>

namespace Morvane::Template {

float EnemyDamageCalculator::CalculateDefenseMultiplier(float defense, float defenseReduction, EDamageType damageType)
{
    if (damageType != EDamageType::Physical)
        return 1.0f;
    const float d = defense - defenseReduction;
    const float t = 1.5f * d;
    // The two branches meet at 1 for d = 0. A d of 100 gives 50 / 200 = 0.25, and -100 gives 2 -
    // 50 / 200 = 1.75, so the factor stays below 2.
    if (d >= 0.0f)
        return 50.0f / (t + 50.0f);
    return 2.0f - 50.0f / (50.0f - t);
}

EnemyDamageResult EnemyDamageCalculator::Calculate(const DamageInfo& damageInfo, float defense, float defenseReduction,
    bool /*isBoss*/, float debuffDamageBuff, Engine::Random& random)
{
    const float multiplier = CalculateDefenseMultiplier(defense, defenseReduction, damageInfo.DamageType);
    bool isCritical = false;
    float critical = 1.0f;
    // Without a critical chance nothing is drawn, which leaves the generator's sequence untouched.
    if (damageInfo.CriticalChance > 0.0f) {
        const float roll = random.Value();
        if (roll < damageInfo.CriticalChance) {
            isCritical = true;
            critical = damageInfo.CriticalDamageRate;
        }
    }
    const float x = ((1.0f + debuffDamageBuff) * (multiplier * static_cast<float>(damageInfo.Damage))) * critical;
    if (std::isinf(x))
        return { 1, isCritical };
    const int64_t damage = Engine::TruncateToInt<int64_t>(x);
    return { damage < 1 ? 1 : damage, isCritical };
}

EnemyDamageResult EnemyDamageCalculator::Calculate(
    const DamageInfo& damageInfo, float defense, float defenseReduction, bool isBoss, float debuffDamageBuff)
{
    return Calculate(damageInfo, defense, defenseReduction, isBoss, debuffDamageBuff, Engine::Random::Shared());
}

} // namespace Morvane::Template
