/*
 * Finds hero-skin pass seasons by time or by skin, parsing the two date texts of a row again at
 * each check. The lookup by time passes over a season whose dates do not read, while the two
 * lookups by skin share one scan that answers such a season with the far future. The set of
 * seasons already reported lives in the table and is updated from a const lookup.
 */
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"

#include "game/core/RLog.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventHeroSkinPassSchedule);

SpecRow<EventHeroSkinPassScheduleData> SpecData_EventHeroSkinPassSchedule::GetActiveSeason(
    const Engine::DateTime& nowUtc) const
{
    for (size_t i = 0; i < datas.size(); ++i) {
        const EventHeroSkinPassScheduleData& row = datas[i];
        const auto period = row.TryGetPeriod();
        if (!period) {
            // The insert succeeds just the first time for a season, so repeated lookups do not
            // repeat the log entry.
            if (_warnedSeasonIdxSet.insert(row.SeasonIdx).second)
                RLog::LogError(fmt::format("HeroSkinPass 시즌 {}의 기간 포맷이 잘못되었습니다. ({} ~ {})",
                                   row.SeasonIdx, row.StartDate, row.EndDate),
                    "SpecData_EventHeroSkinPassSchedule");
            continue;
        }
        // With the end excluded, two seasons that meet at one instant never overlap: at that
        // instant the later one is active.
        if (period->first <= nowUtc && nowUtc < period->second)
            return datas.Handle(i);
    }
    return {};
}

std::optional<std::pair<Engine::DateTime, Engine::DateTime>> EventHeroSkinPassScheduleData::TryGetPeriod() const
{
    const auto start = Engine::DateTime::ParseIso(StartDate);
    const auto end = Engine::DateTime::ParseIso(EndDate);
    if (!start || !end)
        return std::nullopt;
    return std::pair { start->ToUtc(), end->ToUtc() };
}

namespace {

/// Over the skin's seasons, the earliest start or the latest end: none without a season, the far future when one of
/// them has a period that does not read.
std::optional<Engine::DateTime> SkinSeasonEdge(
    const SpecRows<EventHeroSkinPassScheduleData>& rows, int skinIdx, bool latestEnd)
{
    std::optional<Engine::DateTime> found;
    for (const auto& row : rows) {
        if (row.SkinIdx != skinIdx)
            continue;
        const auto period = row.TryGetPeriod();
        // One unreadable season settles the answer for the skin, even if an earlier row gave a
        // valid edge.
        if (!period)
            return Engine::DateTime::MaxValue();
        const Engine::DateTime edge = latestEnd ? period->second : period->first;
        // Seasons of 1 to 10 May and 1 to 10 June give 1 May as earliest start and 10 June as
        // latest end.
        if (!found || (latestEnd ? edge > *found : edge < *found))
            found = edge;
    }
    return found;
}

} // namespace

std::optional<Engine::DateTime> SpecData_EventHeroSkinPassSchedule::TryGetFirstStartTimeBySkin(int skinIdx) const
{
    return SkinSeasonEdge(datas, skinIdx, false);
}

std::optional<Engine::DateTime> SpecData_EventHeroSkinPassSchedule::TryGetLastEndTimeBySkin(int skinIdx) const
{
    return SkinSeasonEdge(datas, skinIdx, true);
}

} // namespace Morvane::Template
