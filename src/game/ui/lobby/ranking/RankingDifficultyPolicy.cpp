/*
 * Derives the hardest open difficulty from the player's record and borrows the lobby's title keys,
 * holding no state.
 */
#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"

#include "game/player/models/UserInGameRecordModel.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"

#include <algorithm>

namespace Morvane::Template {

EDifficultyLevel RankingDifficultyPolicy::GetMaxUnlocked(const UserInGameRecordModel& record)
{
    // Stage numbers double as enum values: highest stage 2 gives 3, Hard, and stage 0 gives 1,
    // which is raised to Normal.
    const int next = record.GetHighestStage() + 1;
    return static_cast<EDifficultyLevel>(
        std::clamp(next, static_cast<int>(MIN_DIFFICULTY), static_cast<int>(MAX_DIFFICULTY)));
}

std::string RankingDifficultyPolicy::GetModeTitleKey(EDifficultyLevel difficulty)
{
    // The boards name their difficulties as the lobby does.
    return UI_LobbyDifficultyController::GetTitleKey(difficulty);
}

} // namespace Morvane::Template
