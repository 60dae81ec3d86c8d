#pragma once

#include "game/tables/enums/EDamageType.h"

#include <cstdint>

namespace Engine {
class Random;
}

namespace Morvane::Template {

struct DamageInfo;

/// One hit's damage as an enemy takes it, with its critical roll.
struct EnemyDamageResult {
    int64_t Damage = 0;
    bool IsCritical = false;
};

/// Turns one hit into the damage an enemy takes: defence against physical hits, the critical roll and the debuff
/// bonus, never below 1. Single precision throughout.
class EnemyDamageCalculator final {
public:
    /// The critical roll draws from `random` (the presentation's generator, never the simulation's). The boss flag
    /// does not enter the result.
    static EnemyDamageResult Calculate(const DamageInfo& damageInfo, float defense, float defenseReduction, bool isBoss,
        float debuffDamageBuff, Engine::Random& random);
    /// With the shared generator.
    static EnemyDamageResult Calculate(
        const DamageInfo& damageInfo, float defense, float defenseReduction, bool isBoss, float debuffDamageBuff);
    /// 50 / (1.5 d + 50) for a physical hit against d ≥ 0, 2 − 50 / (50 − 1.5 d) below 0; 1 for other types.
    static float CalculateDefenseMultiplier(float defense, float defenseReduction, EDamageType damageType);
};

} // namespace Morvane::Template
