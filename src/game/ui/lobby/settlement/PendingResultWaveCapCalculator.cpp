/*
 * Lowers a claimed wave to what the elapsed server time allows: after a countdown it adds up wave
 * durations until the time budget is exceeded.
 */
#include "game/ui/lobby/settlement/PendingResultWaveCapCalculator.h"

#include "game/tables/stage/SpecData_WaveSpawn.h"

#include <algorithm>

namespace Morvane::Template {

PendingResultWaveCapCalculator::PendingResultWaveCapCalculator(std::shared_ptr<SpecData_WaveSpawn> specWaveSpawn)
    : _specWaveSpawn(std::move(specWaveSpawn))
{
}

int PendingResultWaveCapCalculator::Cap(
    int wave, int difficulty, int64_t matchStartServerTicks, int64_t savedServerTicks) const
{
    // Wave 1 needs no time, and a tick value below 1 gives nothing to measure with, so the claim
    // passes unchanged.
    if (wave < 2 || matchStartServerTicks < 1 || savedServerTicks < 1)
        return wave;
    const int maxWave = _specWaveSpawn ? _specWaveSpawn->GetMaxWave(static_cast<EDifficultyLevel>(difficulty)) : 0;
    const int limit = maxWave > 0 && maxWave < wave ? maxWave : wave;
    // Subtracting in double keeps far-apart or bogus tick values from overflowing.
    const double elapsed = std::max(
        0.0, (static_cast<double>(savedServerTicks) - static_cast<double>(matchStartServerTicks)) / TicksPerSecond);
    const double budget = (elapsed + ToleranceSeconds) * MaxGameSpeed;
    if (limit < 2)
        return 1;
    double sum = CountdownSeconds;
    // Wave i + 1 counts as reached only if waves 1 to i fit the budget. With 20 s elapsed the
    // budget is (20 + 10) * 2 = 60; with 30 s waves the sum goes 35, then 65, so a claim of 5
    // returns 2.
    for (int i = 1; i < limit; ++i) {
        sum += GetWaveSeconds(difficulty, i);
        if (sum > budget)
            return i;
    }
    return limit;
}

double PendingResultWaveCapCalculator::GetWaveSeconds(int difficulty, int wave) const
{
    const auto row = _specWaveSpawn ? _specWaveSpawn->GetWaveSpawnData(static_cast<EDifficultyLevel>(difficulty), wave)
                                    : SpecRow<WaveSpawnData> {};
    if (!row)
        return DefaultWaveSeconds;
    if (row->EnemyType == EEnemyType::Boss)
        return BossWaveSeconds;
    return static_cast<double>(row->WaveTime);
}

} // namespace Morvane::Template
