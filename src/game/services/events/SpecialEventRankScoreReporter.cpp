/*
 * Drops seasons and totals that are zero or negative, then sends the rest in a detached coroutine,
 * so the caller neither waits for the send nor learns its result.
 */
#include "game/services/events/SpecialEventRankScoreReporter.h"

#include "engine/base/CancellationSource.h"
#include "game/backend/api/CX.h"
#include "game/core/RLog.h"
#include "game/player/profile/PlayerLooks.h"

#include <fmt/format.h>

namespace Morvane::Template {

SpecialEventRankScoreReporter::SpecialEventRankScoreReporter(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

void SpecialEventRankScoreReporter::Report(int seasonIdx, int64_t totalScore)
{
    if (seasonIdx <= 0 || totalScore <= 0)
        return;
    ReportAsync(seasonIdx, totalScore).Forget();
}

Engine::Task<> SpecialEventRankScoreReporter::ReportAsync(int seasonIdx, int64_t totalScore)
{
    // Both arguments are taken by value, so they are still valid for the failure log after the
    // await.
    CX::SpecialEventSubmitRankScoreRequest request { .seasonIdx = seasonIdx, .totalScore = totalScore };
    if (_userDataManager)
        FillPlayerLooks(request, *_userDataManager);
    try {
        const auto answer = co_await CX::SpecialEvent::SubmitRankScore(request);
        if (!answer.isRspOK())
            RLog::LogError(fmt::format("랭킹 스코어 전송 실패 (season {}, score {}) - 랭킹 팝업 오픈 시 재전송",
                               seasonIdx, totalScore),
                "SpecialEventRankScoreReporter");
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
