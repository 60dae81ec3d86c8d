/*
 * Turns the backend's season answer into two in-memory states: the loaded season, and an open
 * schedule that tells whether a given time falls in a season. LoadAsync fills both,
 * RefreshOpenScheduleAsync only the schedule, and both move the player's record and wallet to
 * another season through ApplySeasonTransition. The schedule event is raised before that
 * transition and before the loaded fields are written, so its listeners still read the former
 * season.
 */
#include "game/idle/IdleSeasonService.h"

#include "game/backend/api/CX.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/idle/IIdlePatrolService.h"
#include "game/idle/IIdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr std::string_view LogTag = "IdleSeasonService";

} // namespace

IdleSeasonService::IdleSeasonService(Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IIdleWallet> wallet,
    Engine::Ref<IIdlePatrolService> patrolService)
    : _userDataManager(std::move(userDataManager))
    , _wallet(std::move(wallet))
    , _patrolService(std::move(patrolService))
{
}

std::optional<Engine::DateTime> IdleSeasonService::TryParseServerTime(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<Engine::DateTime> parsed = Engine::DateTime::ParseIso(text);
    if (!parsed)
        return std::nullopt;
    return parsed->ToUtc();
}

std::optional<Engine::DateTime> IdleSeasonService::TryResolveRemainTime(std::string_view text, int64_t remainSeconds)
{
    if (const std::optional<Engine::DateTime> parsed = TryParseServerTime(text))
        return parsed;
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    // With the clock at 10:00:00 and 90 seconds remaining the result is 10:01:30.
    if (remainSeconds > 0 && clock && clock->TryGetNow(now))
        return now.ToUtc().AddTicks(remainSeconds * Engine::DateTime::TicksPerSecond);
    return std::nullopt;
}

void IdleSeasonService::ApplyOpenSchedule(const CX::IdleGetSeasonResponse* answer)
{
    const Engine::DateTime zero;
    // A failed request closes the schedule, so IsSeasonOpenAt is false for any time, while the
    // loaded season stays as it was.
    if (!answer) {
        _nextSeasonStartUtc = zero;
        _openStartUtc = zero;
        _openEndUtc = zero;
        _hasOpenSchedule = false;
    } else if (answer->isOpen) {
        const auto end = TryResolveRemainTime(answer->seasonEndTime, answer->remainSeconds);
        const auto start = TryParseServerTime(answer->seasonStartTime);
        const auto next = TryResolveRemainTime(answer->nextSeasonStartTime, answer->nextStartRemainSeconds);
        _hasOpenSchedule = end.has_value();
        // An unreadable start becomes the earliest time, so it doesn't keep an open season shut; a
        // missing end does.
        _openStartUtc = start.value_or(Engine::DateTime::MinValue());
        _openEndUtc = end.value_or(zero);
        _nextSeasonStartUtc = next ? *next : end.value_or(zero);
    } else {
        const auto next = TryResolveRemainTime(answer->nextSeasonStartTime, answer->nextStartRemainSeconds);
        _hasOpenSchedule = next.has_value();
        _openStartUtc = next.value_or(zero);
        // Between seasons the window starts at the next season and has no end, so IsSeasonOpenAt
        // turns true when that start passes, without another request.
        _openEndUtc = Engine::DateTime::MaxValue();
        _nextSeasonStartUtc = next.value_or(zero);
    }
    _onOpenScheduleChanged.Raise();
}

void IdleSeasonService::ApplySeasonTransition(int season, const Engine::DateTime& startUtc)
{
    const Engine::Ref<UserIdleSeasonModel> model = _userDataManager->UserIdleSeasonModel();
    if (model->Season() == season)
        return;
    // The balance is cleared before the new season is stored. The season number is the guard
    // above, so storing it first and then stopping would make the next call return early with the
    // old balance kept.
    _wallet->ResetSeasonBalance(RESET_REASON);
    model->StartSeason(season, startUtc);
}

Engine::Task<EIdleSeasonLoadResult> IdleSeasonService::LoadAsync(Engine::CancellationToken cancellation)
{
    const CavrixResponse<CX::IdleGetSeasonResponse> response = co_await CX::Idle::GetSeason(cancellation);
    const CX::IdleGetSeasonResponse* answer = response.IsSuccess() ? &response.Data : nullptr;
    ApplyOpenSchedule(answer);
    // Tested before the missing answer, because a failed response with this code would otherwise
    // be reported as a plain failure.
    if (response.Code == CODE_MAINTENANCE)
        co_return EIdleSeasonLoadResult::Maintenance;
    if (!answer)
        co_return EIdleSeasonLoadResult::Failed;
    _nextSeasonStartRemain = Engine::Ticks(answer->nextStartRemainSeconds * Engine::DateTime::TicksPerSecond);
    if (!answer->isOpen) {
        // Only the flag is dropped: the season, tower and end keep their last values, and
        // IsSeasonEnded returns false.
        _isLoaded = false;
        co_return EIdleSeasonLoadResult::Settling;
    }
    const auto start = TryParseServerTime(answer->seasonStartTime);
    const auto end = TryResolveRemainTime(answer->seasonEndTime, answer->remainSeconds);
    // Stricter than the schedule, which accepts a missing start: here the start is stored with the
    // season record. On this failure the fields of an earlier load remain, including _isLoaded.
    if (!start || !end) {
        RLog::LogError(fmt::format("방치형 시즌 시각 파싱 실패 - start: {}, end: {}", answer->seasonStartTime,
                           answer->seasonEndTime),
            LogTag);
        co_return EIdleSeasonLoadResult::Failed;
    }
    const int season = static_cast<int>(answer->season);
    ApplySeasonTransition(season, *start);
    _patrolService->SettleAccrual();
    // Written after the transition, so that the score lands in the current season's record and not
    // in the one being replaced.
    _userDataManager->UserIdleSeasonModel()->ApplyServerRankScore(answer->myWave, answer->myKillCount);
    _tower = answer->tower;
    _season = season;
    _isParticipant = answer->isParticipant;
    _seasonEndUtc = *end;
    _isLoaded = true;
    co_return EIdleSeasonLoadResult::Open;
}

bool IdleSeasonService::IsSeasonEnded(const Engine::DateTime& now) const
{
    return _isLoaded && now >= _seasonEndUtc;
}

Engine::Task<> IdleSeasonService::RefreshOpenScheduleAsync(Engine::CancellationToken cancellation)
{
    const CavrixResponse<CX::IdleGetSeasonResponse> response = co_await CX::Idle::GetSeason(cancellation);
    const CX::IdleGetSeasonResponse* answer = response.IsSuccess() ? &response.Data : nullptr;
    ApplyOpenSchedule(answer);
    if (!answer || !answer->isOpen)
        co_return;
    // The stored record may move to a new season here while _season, _tower and _isLoaded keep the
    // last load's values; LoadAsync brings them in line.
    if (const auto start = TryParseServerTime(answer->seasonStartTime))
        ApplySeasonTransition(static_cast<int>(answer->season), *start);
}

bool IdleSeasonService::IsSeasonOpenAt(const Engine::DateTime& now) const
{
    // The start is inside the window and the end is outside, matching IsSeasonEnded, which is
    // already true at the end itself.
    return _hasOpenSchedule && _openStartUtc <= now && now < _openEndUtc;
}

} // namespace Morvane::Template
