/*
 * Picks one difficulty from three inputs: the saved choice, the highest stage in the record and
 * the highest level unlocked.
 */
#include "game/ui/lobby/main/LobbyDifficultySeedResolver.h"

#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"

#include <algorithm>

namespace Morvane::Template {

EDifficultyLevel LobbyDifficultySeedResolver::Resolve(const UserInGameRecordModel& record) const
{
    const int max = static_cast<int>(RankingDifficultyPolicy::GetMaxUnlocked(record));
    const std::optional<int> saved = LobbySelectedDifficultyStore::TryLoad();
    // A saved 0 counts as no choice, so the highest stage is used instead.
    const int seed = saved && *saved != 0 ? *saved : record.GetHighestStage();
    if (seed < static_cast<int>(EDifficultyLevel::Normal))
        return EDifficultyLevel::Normal;
    // A saved level above the highest unlocked one gives the highest unlocked one.
    return static_cast<EDifficultyLevel>(std::min(seed, max));
}

} // namespace Morvane::Template
