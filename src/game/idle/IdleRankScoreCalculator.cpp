/*
 * Picks the higher of the device's score and the server's, comparing waves first and kills only on
 * equal waves.
 */
#include "game/idle/IdleRankScoreCalculator.h"

#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"

namespace Morvane::Template {

IdleRankScoreCalculator::IdleRankScoreCalculator(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

IdleRankScore IdleRankScoreCalculator::Calculate() const
{
    const UserIdleSeasonModel& model = *_userDataManager->UserIdleSeasonModel();
    const IdleRankScore local { model.GetPatrolBestWave(), model.ChallengeKillCount() };
    const IdleRankScore server = GetServerScore();
    // Local (120, 30) against server (120, 45) gives the server's score; local (121, 0) beats
    // both. On a tie the local one is returned, with equal values.
    return server.IsGreaterThan(local) ? server : local;
}

IdleRankScore IdleRankScoreCalculator::GetServerScore() const
{
    const IdleRankData& rank = _userDataManager->UserIdleSeasonModel()->Rank();
    return { rank._serverWave, rank._serverKillCount };
}

} // namespace Morvane::Template
