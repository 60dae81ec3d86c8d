#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"

#include "game/player/models/UserInGameRecordModel.h"

#include <algorithm>

namespace Morvane::Template {

EDifficultyLevel RankingDifficultyPolicy::GetMaxUnlocked(const UserInGameRecordModel& record)
{
    const int next = record.GetHighestStage() + 1;
    return static_cast<EDifficultyLevel>(
        std::clamp(next, static_cast<int>(MIN_DIFFICULTY), static_cast<int>(MAX_DIFFICULTY)));
}

} // namespace Morvane::Template
