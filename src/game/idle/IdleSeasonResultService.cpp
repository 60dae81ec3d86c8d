/*
 * Decides whether last season's result still has to be shown, comparing season numbers kept in the
 * player's data before asking the backend. An empty return after MarkSeen is final for that
 * season; one without it lets a later call ask again. A result that is found comes back unmarked,
 * so it is found again until MarkSeen is called.
 */
#include "game/idle/IdleSeasonResultService.h"

#include "game/backend/api/CX.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"

namespace Morvane::Template {

IdleSeasonResultService::IdleSeasonResultService(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

Engine::Task<std::optional<IdleSeasonResult>> IdleSeasonResultService::FindUnseenAsync(
    int currentSeason, Engine::CancellationToken cancellation)
{
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    if (model->LastSeenResultSeason() >= currentSeason)
        co_return std::nullopt;
    // For current season 8 the backend is asked only when the notice season is 7; a 6 or an 8
    // closes season 8 at once.
    if (currentSeason != model->PrevTowerNoticeSeason() + 1) {
        MarkSeen(currentSeason);
        co_return std::nullopt;
    }
    const CavrixResponse<CX::IdleGetPrevRankResponse> response = co_await CX::Idle::GetPrevRank(cancellation);
    if (!response.IsSuccess())
        co_return std::nullopt;
    const CX::IdleGetPrevRankResponse& answer = response.Data;
    if (answer.season < 1) {
        MarkSeen(currentSeason);
        co_return std::nullopt;
    }
    // A finished season always has a winner; an answer without one is treated as not final yet.
    if (!answer.reward_sent || answer.winnerTowers.empty())
        co_return std::nullopt;
    IdleSeasonResult result;
    result.PrevSeason = static_cast<int>(answer.season);
    result.WinnerTower = answer.winnerTowers.front();
    result.Tower = answer.tower;
    // A ranking of 0 counts as unranked and leaves MyRank and MyScore at their defaults.
    result.HasRanking = answer.myRanking && answer.myRanking->ranking > 0;
    if (result.HasRanking) {
        result.MyRank = static_cast<int>(answer.myRanking->ranking);
        result.MyScore = { answer.myRanking->wave, answer.myRanking->killCount };
    }
    co_return result;
}

void IdleSeasonResultService::MarkSeen(int currentSeason)
{
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    // The stored number only moves up, so a repeated or lower season changes nothing.
    if (currentSeason > model->LastSeenResultSeason())
        model->MarkResultSeen(currentSeason);
}

} // namespace Morvane::Template
