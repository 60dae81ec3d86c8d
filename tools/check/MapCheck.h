#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Tools {

/// The rules a co-op map must keep for both players to see their own area at the bottom and for the cell indices to
/// agree on every client: one captain cell and at most 64 cells per area, the same contiguous grid positions in both
/// areas with area 0 first, and cells, paths and spawn points mirror images of each other about one horizontal
/// line. Each map template under `battle/maps/` of the template folder is built and measured.
class MapCheck final {
public:
    static constexpr int MaxCellsPerArea = 64;
    static constexpr float Tolerance = 0.001f;
    static constexpr int PvpLaneCount = 4;
    static constexpr float MaxPvpLanePitch = 1.8f; // units: four lanes fill the duel camera's 7.2 units

    /// One "file:line: what" per problem; the template library's root must be the template folder.
    static std::vector<std::string> Run(const std::filesystem::path& templateFolder, const std::string& shownFolder);
};

} // namespace Morvane::Tools
