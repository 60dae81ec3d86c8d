/*
 * Checks the damage formula with worked cases: defence multiplier, critical rate and debuff bonus
 * are multiplied into the hit, and the result is cut to a whole number of at least 1.
 */
#include "game/battle/rules/stats/EnemyDamageCalculator.h"

#include "engine/base/Random.h"
#include "game/battle/units/common/DamageInfo.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(EnemyDamageCalculatorTest, DefenceCriticalAndDebuffBonusGiveTheDamageWithAFloorOfOne)
{
    struct Case {
        int64_t damage;
        EDamageType type;
        float defense, reduction, critChance, critRate, debuff;
        int64_t expected;
        bool critical;
    };
    // With a defence multiplier of 0.25 the first case gives 1000 * 0.25 * 1.1 = 275, and the
    // critical rate of 2 doubles it to 550. Magical damage ignores the defence of 500. A hit of 1
    // comes to 0.25 and is raised to 1; 100 * 1.375 = 137.5 is cut to 137.
    const Case cases[] = {
        { 1000, EDamageType::Physical, 100, 0, 0, 0, 0.1f, 275, false },
        { 1000, EDamageType::Physical, 100, 0, 1, 2, 0.1f, 550, true }, // a chance of 1 crits on every draw below 1
        { 1000, EDamageType::Magical, 500, 0, 0, 0, 0, 1000, false },
        { 1, EDamageType::Physical, 100, 0, 0, 0, 0, 1, false },
        { 100, EDamageType::Physical, 0, 20, 0, 0, 0, 137, false },
    };
    Engine::Random random(7);
    for (const Case& c : cases) {
        DamageInfo hit;
        hit.Damage = c.damage;
        hit.DamageType = c.type;
        hit.CriticalChance = c.critChance;
        hit.CriticalDamageRate = c.critRate;
        const EnemyDamageResult result
            = EnemyDamageCalculator::Calculate(hit, c.defense, c.reduction, false, c.debuff, random);
        EXPECT_EQ(result.Damage, c.expected) << c.damage << " vs " << c.defense;
        EXPECT_EQ(result.IsCritical, c.critical);
    }
    EXPECT_FLOAT_EQ(EnemyDamageCalculator::CalculateDefenseMultiplier(100, 0, EDamageType::Physical), 0.25f);
    EXPECT_FLOAT_EQ(EnemyDamageCalculator::CalculateDefenseMultiplier(0, 20, EDamageType::Physical), 1.375f);
}

TEST(EnemyDamageCalculatorTest, AnInfiniteHitCountsAsOne)
{
    DamageInfo hit;
    hit.Damage = 1000;
    hit.CriticalChance = 1;
    hit.CriticalDamageRate = std::numeric_limits<float>::infinity();
    Engine::Random random(1);
    // An infinite float has no defined conversion to an integer, so the result must be settled
    // before the cast.
    EXPECT_EQ(EnemyDamageCalculator::Calculate(hit, 0, 0, false, 0, random).Damage, 1);
}

} // namespace
} // namespace Morvane::Template
