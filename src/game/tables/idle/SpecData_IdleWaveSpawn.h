#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/EEnemyType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

/// One idle wave.
struct IdleWaveSpawnData {
    FIELDS(IdleWaveSpawnData, Idx, Wave, EnemyHp, SpawnTerm, SpawnCount, EnemyIndex, EnemySpeed, EnemyType, EnemyDef,
        EnemySkill, RandomSpawn, IsUnique)

    int Idx = 0; // named in validation messages
    int Wave = 0; // 1 to n without gaps or repeats
    int64_t EnemyHp = 0;
    float SpawnTerm = 0.0f; // seconds between two spawns
    int SpawnCount = 0; // at least 1
    std::vector<int> EnemyIndex; // the first is the wave's main enemy
    float EnemySpeed = 0.0f;
    EEnemyType EnemyType = EEnemyType::None; // the last wave is a boss, the one before is not
    int EnemyDef = 0;
    std::vector<int> EnemySkill;
    bool RandomSpawn = false;
    bool IsUnique = false; // counts only without RandomSpawn
};

/// The idle waves. The wave before the last is the one repeated in endless play.
class SpecData_IdleWaveSpawn final : public SpecTable<IdleWaveSpawnData> {
    SPEC_DATA(SpecData_IdleWaveSpawn)

    /// The rows by wave, validated; raises IdleSheetError on a broken sheet and validates again on the next call.
    const std::vector<IdleWaveSpawnData>& GetWaveOrderedList() const;
    /// The highest wave, never below 0; raises on an empty sheet.
    int GetLastWave() const;
    static bool CompareWave(const IdleWaveSpawnData& a, const IdleWaveSpawnData& b) { return a.Wave < b.Wave; }

private:
    mutable std::shared_ptr<const std::vector<IdleWaveSpawnData>> _ordered;
    mutable std::shared_ptr<const std::vector<IdleWaveSpawnData>> _orderedSource;
    mutable size_t _orderedSourceCount = 0;
};

} // namespace Morvane::Template
