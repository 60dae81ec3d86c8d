#pragma once

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class SpecData_WaveSpawn;

/// The highest wave a co-op match could have reached in the server time between its first and its last saved
/// progress, at most at double speed and with some slack; a journal claiming more is capped to it.
class PendingResultWaveCapCalculator final {
public:
    static constexpr double MaxGameSpeed = 2.0;
    static constexpr double CountdownSeconds = 5.0;
    static constexpr double DefaultWaveSeconds = 30.0;
    static constexpr double BossWaveSeconds = 0.0;
    static constexpr double ToleranceSeconds = 10.0;
    static constexpr double TicksPerSecond = 10'000'000.0;

    explicit PendingResultWaveCapCalculator(std::shared_ptr<SpecData_WaveSpawn> specWaveSpawn);

    int Cap(int wave, int difficulty, int64_t matchStartServerTicks, int64_t savedServerTicks) const;
    /// The game seconds a wave lasts before the next one: none for a boss wave, the default for a missing row.
    double GetWaveSeconds(int difficulty, int wave) const;

private:
    std::shared_ptr<SpecData_WaveSpawn> _specWaveSpawn;
};

} // namespace Morvane::Template
