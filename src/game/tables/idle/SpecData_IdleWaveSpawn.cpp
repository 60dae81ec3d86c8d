/*
 * Serves the idle waves as a sorted, validated copy that is kept between calls. GetWaveOrderedList
 * rebuilds the copy when the table's shared rows change, and Validate must accept it before it is
 * stored. GetLastWave reads the live rows directly and skips both the copy and the validation.
 */
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"

#include "game/tables/idle/IdleSheetError.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

// Expects rows already sorted by wave, since it compares each one with its position.
void Validate(const std::vector<IdleWaveSpawnData>& rows)
{
    if (rows.size() < 2)
        throw IdleSheetError(fmt::format("[Idle] Idle_WaveSpawn은 2행 이상이어야 한다 (현재 {}행)", rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const IdleWaveSpawnData& row = rows[i];
        // Catches gaps and repeats alike: waves 1, 2, 2 fail at index 2, where 3 is expected.
        const int expected = static_cast<int>(i) + 1;
        if (row.Wave != expected)
            throw IdleSheetError(fmt::format(
                "[Idle] Idle_WaveSpawn Wave가 1부터 빠짐·중복 없이 이어져야 한다 (Idx {}: Wave {}, 기대 {})", row.Idx,
                row.Wave, expected));
        if (row.SpawnCount < 1)
            throw IdleSheetError(
                fmt::format("[Idle] Idle_WaveSpawn Wave {}의 SpawnCount가 0 이하 (시트 미반영 여부 확인)", row.Wave));
    }
    if (rows.back().EnemyType != EEnemyType::Boss)
        throw IdleSheetError(fmt::format("[Idle] Idle_WaveSpawn 마지막 웨이브({})는 보스여야 한다", rows.size()));
    // The size check above keeps this index from wrapping below zero.
    if (rows[rows.size() - 2].EnemyType == EEnemyType::Boss)
        throw IdleSheetError(fmt::format(
            "[Idle] Idle_WaveSpawn 마지막 직전 웨이브({})는 무한 모드 반복 웨이브라 일반이어야 한다", rows.size() - 1));
}

} // namespace

// The returned reference lasts until a later call replaces the copy.
const std::vector<IdleWaveSpawnData>& SpecData_IdleWaveSpawn::GetWaveOrderedList() const
{
    const auto& source = datas.Shared();
    // The count also catches a size change while the shared pointer stays the same.
    if (_ordered && _orderedSource == source && datas.size() == _orderedSourceCount)
        return *_ordered;
    auto ordered = std::make_shared<std::vector<IdleWaveSpawnData>>(datas.begin(), datas.end());
    std::sort(ordered->begin(), ordered->end(), CompareWave);
    Validate(*ordered);
    // Stored only after validation, so a throw leaves the earlier cache fields untouched.
    _ordered = std::move(ordered);
    _orderedSource = source;
    _orderedSourceCount = datas.size();
    return *_ordered;
}

int SpecData_IdleWaveSpawn::GetLastWave() const
{
    if (datas.empty())
        throw IdleSheetError("[Idle] Idle_WaveSpawn 시트가 비어 있다");
    int last = 0;
    for (const IdleWaveSpawnData& row : datas)
        last = std::max(last, row.Wave);
    return last;
}

REGISTER_SPEC_DATA(SpecData_IdleWaveSpawn);

} // namespace Morvane::Template
