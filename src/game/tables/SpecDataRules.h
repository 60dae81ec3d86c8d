#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Template {

class SpecDataManager;

/// The content rules the code relies on, for the content check: rows that point at rows, parallel lists of equal
/// length, level tables without gaps, no single in-battle gain the cheat detector would refuse, no enemy fast
/// enough to step past a waypoint, and waves that end. Each problem names the table file and the row.
class SpecDataRules final {
public:
    /// Coins and magic stones of one in-battle gain at or above which a match is refused as cheated.
    static constexpr int MaxCoinGain = 3000;
    static constexpr int MaxStoneGain = 20;
    /// Highest game speed and the speed at which an enemy may step past a waypoint, in units per second.
    static constexpr float MaxGameSpeed = 1.7f;
    static constexpr float WaypointSpeedLimit = 6.0f;

    static std::vector<std::string> Check(SpecDataManager& store);
    /// The shipped table files: every file names a table, and every member a row or a table knows (a misspelt
    /// member would be ignored when read and leave its field at the default).
    static std::vector<std::string> CheckFiles(const std::filesystem::path& tablesFolder);
};

} // namespace Morvane::Template
