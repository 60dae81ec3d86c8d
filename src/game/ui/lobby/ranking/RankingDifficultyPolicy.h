#pragma once

#include "game/tables/enums/EDifficultyLevel.h"

#include <string>

namespace Morvane::Template {

class UserInGameRecordModel;

/// Which co-op difficulties the player's record opens: one past the highest stage reached, Normal to Hell.
struct RankingDifficultyPolicy final {
    static constexpr EDifficultyLevel MIN_DIFFICULTY = EDifficultyLevel::Normal;
    static constexpr EDifficultyLevel MAX_DIFFICULTY = EDifficultyLevel::Hell;
    static constexpr const char* SCORE_DESC_KEY = "popup_ranking_wavesum";

    /// Highest stage 0 or 1 gives Normal, 2 Hard, 3 or more Hell.
    static EDifficultyLevel GetMaxUnlocked(const UserInGameRecordModel& record);
    /// The localisation key of a difficulty's title; "difficulty_title_none" outside Tutorial to Hell.
    static std::string GetModeTitleKey(EDifficultyLevel difficulty);
};

} // namespace Morvane::Template
