/*
 * Tracks the highest slot claimed for each difficulty and counts today's reward boxes and watched
 * ads. The daily reset, which also runs on loading, zeroes the counters and leaves the tracks
 * alone.
 */
#include "game/player/lobby/UserLobbyRewardModel.h"

#include "game/core/util/UtilExtensions.h"

namespace Morvane::Template {

int UserLobbyRewardModel::GetLastClaimedIndex(EDifficultyLevel difficulty) const
{
    // The map's index operator would insert a 0 here, making slot 0 read as claimed.
    const auto found = _data._lastClaimedIndices.find(difficulty);
    return found == _data._lastClaimedIndices.end() ? -1 : found->second;
}

void UserLobbyRewardModel::Claim(EDifficultyLevel difficulty, int slotIndex)
{
    // With slot 3 claimed, 2 and 3 are ignored while 5 is taken, which puts 4 below the mark as
    // well.
    if (slotIndex <= GetLastClaimedIndex(difficulty))
        return;
    _data._lastClaimedIndices[difficulty] = slotIndex;
    OnLastClaimedIndexChanged.Raise(difficulty, slotIndex);
    Save();
}

void UserLobbyRewardModel::AddDifficultyBoxObtained(int amount)
{
    // Refusing amounts below 1 keeps the counter from being lowered through this call.
    if (amount < 1)
        return;
    _data._difficultyBoxObtainedToday += amount;
    OnDifficultyBoxDailyChanged.Raise();
    Save();
}

void UserLobbyRewardModel::AddDifficultyBoxAdWatched()
{
    ++_data._difficultyBoxAdWatchedToday;
    OnDifficultyBoxDailyChanged.Raise();
    Save();
}

void UserLobbyRewardModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._difficultyBoxLastResetDate))
        return;
    _data._difficultyBoxObtainedToday = 0;
    _data._difficultyBoxAdWatchedToday = 0;
    _data._difficultyBoxLastResetDate = now;
    OnDifficultyBoxDailyChanged.Raise();
    Save();
}

void UserLobbyRewardModel::OnDataLoaded()
{
    PerformDailyResetIfNeeded(ClockNow());
    OnDifficultyBoxDailyChanged.Raise();
}

} // namespace Morvane::Template
