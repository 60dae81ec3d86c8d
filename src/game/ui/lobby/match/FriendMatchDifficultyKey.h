#pragma once

#include "game/tables/enums/EDifficultyLevel.h"

namespace Morvane::Template {

/// The title key of the difficulty a friend match is played at.
inline const char* FriendMatchDifficultyKey(EDifficultyLevel difficulty)
{
    switch (difficulty) {
    case EDifficultyLevel::Tutorial:
        return "difficulty_title_tutorial";
    case EDifficultyLevel::Normal:
        return "difficulty_title_normal";
    case EDifficultyLevel::Hard:
        return "difficulty_title_hard";
    case EDifficultyLevel::Hell:
        return "difficulty_title_hell";
    default:
        return "difficulty_title_none";
    }
}

} // namespace Morvane::Template
