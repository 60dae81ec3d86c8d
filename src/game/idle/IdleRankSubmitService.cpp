/*
 * Sends the player's rank score to the backend and writes the confirmed answer into the season
 * model. SubmitAsync goes on only if CanSubmit allows it and the calculated score beats the
 * server's last known one. The reply is applied only when it succeeded and belongs to the season
 * still loaded.
 */
#include "game/idle/IdleRankSubmitService.h"

#include "game/backend/api/CX.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/idle/IIdlePatrolService.h"
#include "game/idle/IIdleSeasonService.h"
#include "game/idle/IdleRankScoreCalculator.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/profile/PlayerLooks.h"

namespace Morvane::Template {

namespace {

// Holds the flag up for its own lifetime, so every way out of the coroutine, exceptions included,
// lowers it. Copying is barred because a copy's destructor would lower it early.
struct SubmittingFlag {
    explicit SubmittingFlag(bool& flag)
        : _flag(flag)
    {
        _flag = true;
    }
    ~SubmittingFlag() { _flag = false; }
    SubmittingFlag(const SubmittingFlag&) = delete;
    SubmittingFlag& operator=(const SubmittingFlag&) = delete;

private:
    bool& _flag;
};

} // namespace

IdleRankSubmitService::IdleRankSubmitService(Engine::Ref<UserDataManager> userDataManager,
    Engine::Ref<IIdleSeasonService> seasonService, Engine::Ref<IIdlePatrolService> patrolService,
    Engine::Ref<IdleRankScoreCalculator> calculator)
    : _userDataManager(std::move(userDataManager))
    , _seasonService(std::move(seasonService))
    , _patrolService(std::move(patrolService))
    , _calculator(std::move(calculator))
{
}

bool IdleRankSubmitService::CanSubmit() const
{
    if (_isSubmitting || !_seasonService->IsLoaded())
        return false;
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    if (!clock || !clock->TryGetBaseNow(now))
        return false;
    // Strictly more than the limit must remain: exactly 5 seconds left is refused, 6 passes.
    return (_seasonService->SeasonEndUtc() - now).count()
        > int64_t { BOUNDARY_BLOCK_SECONDS } * Engine::DateTime::TicksPerSecond;
}

// Members are used again after the co_await, so the service must outlive the returned task.
Engine::Task<EIdleSubmitResult> IdleRankSubmitService::SubmitAsync(Engine::CancellationToken cancellation)
{
    if (!CanSubmit())
        co_return EIdleSubmitResult::Skipped;
    const IdleRankScore score = _calculator->Calculate();
    if (!score.IsGreaterThan(_calculator->GetServerScore()))
        co_return EIdleSubmitResult::Skipped;
    const SubmittingFlag submitting(_isSubmitting);

    CX::IdleSubmitRequest request { .wave = score.Wave, .killCount = score.KillCount };
    FillPlayerLooks(request, *_userDataManager);

    const CavrixResponse<CX::IdleSubmitResponse> response = co_await CX::Idle::Submit(request, cancellation);
    // Tested before the general failure check so that a closed season gets its own result.
    if (response.Code == CODE_SEASON_CLOSED)
        co_return EIdleSubmitResult::SeasonClosed;
    if (!response.IsSuccess())
        co_return EIdleSubmitResult::Failed;
    const CX::IdleSubmitResponse& answer = response.Data;
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    // The season may have changed while the request was under way, and an old season's score must
    // not enter the new record.
    if (answer.season != model->Season())
        co_return EIdleSubmitResult::SeasonChanged;
    // Settles first, so minutes already passed are valued before the server's score is written.
    _patrolService->SettleAccrual();
    model->ApplyServerRankScore(answer.wave, answer.killCount);
    _seasonService->ApplyParticipant(answer.isParticipant);
    co_return EIdleSubmitResult::Synced;
}

} // namespace Morvane::Template
