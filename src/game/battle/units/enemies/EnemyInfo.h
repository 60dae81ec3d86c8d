#pragma once

#include "game/tables/enums/EDamageType.h"
#include "game/tables/enums/EEnemyType.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// What an enemy view is set up with: HP from the simulation, defence and type from the wave tables.
struct EnemyInfo {
    int64_t MaxHp = 100;
    int64_t CurrentHp = 0;
    float Defense = 0;
    EEnemyType EnemyType = EEnemyType::None;
    std::vector<EDamageType> DamageType;
    std::vector<float> DamageTypeValue;
    float MoveSpeed = 1;
    float AttackSpeed = 1;
    int32_t Exp = 0;
    int32_t Lane = -1; // zero-based
    bool IsUniqueSpawn = false;
};

} // namespace Morvane::Template
