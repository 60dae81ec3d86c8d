#pragma once

#include "game/idle/IdleRankScore.h"

#include <string>

namespace Morvane::Template {

/// The previous season's outcome for the player, shown once in the season result popup.
struct IdleSeasonResult {
    int PrevSeason = 0;
    std::string WinnerTower;
    std::string Tower; // the player's tower last season
    bool HasRanking = false;
    int MyRank = 0;
    IdleRankScore MyScore;
};

} // namespace Morvane::Template
