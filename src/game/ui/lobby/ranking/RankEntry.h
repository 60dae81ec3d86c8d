#pragma once

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// One row of another player on a ranking board.
struct RankEntry {
    int32_t Rank = 0; // 1-based; 0 or less: no rank
    std::string Nickname;
    int64_t Score = 0; // total wave or total value, by board
    int32_t Profile = 0;
    int32_t Frame = 0;
    int32_t Title = 0;
    int32_t Level = 0;
    int32_t Prefix = 0;
    int32_t Suffix = 0;
};

/// The local player's own row. Picture, frame, title and affixes are not carried: the own row shows what the player
/// has equipped.
struct MyRankEntry {
    int32_t Rank = 0; // 0: no rank this season
    int64_t Score = 0;
    std::string Nickname;
    int32_t Level = 0;
};

} // namespace Morvane::Template
