/*
 * Answers when a ranking's season ends, from the backend's report if there is one and from the
 * calendar otherwise. Apply turns a report into a UTC instant and stores it by rank type;
 * GetSeasonEndUtc uses it while it is later than the given time and falls back to
 * PvPSeasonSchedule after that.
 */
#include "game/services/seasons/RankSeasonProvider.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/services/pvp/PvPSeasonSchedule.h"
#include "game/ui/lobby/ranking/HeroRankingPolicy.h"

#include <stdexcept>
#include <string>

namespace Morvane::Template {

namespace {

constexpr std::string_view StageRankType = "stage";

[[noreturn]] void ThrowUnknownRankType(std::string_view rankType)
{
    throw std::out_of_range("rankType: 시즌 종료 시각을 보관하지 않는 랭킹 종류 (" + std::string(rankType) + ")");
}

} // namespace

std::optional<Engine::DateTime> RankSeasonProvider::TryResolveEndUtc(
    std::string_view seasonEndText, int64_t remainSeconds)
{
    // Text that cannot be parsed is no failure: it falls through to the remaining seconds.
    if (!seasonEndText.empty())
        if (const std::optional<Engine::DateTime> parsed = Engine::DateTime::ParseIso(seasonEndText))
            return parsed->ToUtc();
    Engine::DateTime now;
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    // At 12:00:00 with 3600 seconds left the end is 13:00:00. Zero or negative seconds, or a
    // missing clock, give no end.
    if (remainSeconds > 0 && clock && clock->TryGetNow(now))
        return now.ToUtc().AddSeconds(static_cast<double>(remainSeconds));
    return std::nullopt;
}

void RankSeasonProvider::Apply(std::string_view rankType, std::string_view seasonEndText, int64_t remainSeconds)
{
    const std::optional<Engine::DateTime> end = TryResolveEndUtc(seasonEndText, remainSeconds);
    // An answer without a usable end leaves the earlier one in place, and returns before the rank
    // type is looked at.
    if (!end)
        return;
    if (rankType == StageRankType)
        _stageEndUtc = *end;
    else if (rankType == HeroRankingPolicy::RANK_TYPE_MISSION)
        _missionEndUtc = *end;
    else
        ThrowUnknownRankType(rankType);
}

Engine::DateTime RankSeasonProvider::GetSeasonEndUtc(std::string_view rankType, const Engine::DateTime& now) const
{
    // The comparison is strict: a stored end equal to now counts as passed and the calendar names
    // the next one.
    if (rankType == StageRankType)
        return _stageEndUtc > now ? _stageEndUtc : PvPSeasonSchedule::GetNextMonthlyResetUtc(now);
    if (rankType == HeroRankingPolicy::RANK_TYPE_MISSION)
        return _missionEndUtc > now
            ? _missionEndUtc
            : PvPSeasonSchedule::GetNextBiweeklyResetUtc(now, HeroRankingPolicy::SEASON_ANCHOR_UTC);
    ThrowUnknownRankType(rankType);
}

} // namespace Morvane::Template
