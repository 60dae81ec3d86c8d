/*
 * Answers which season-skin season is running and when a skin first appears. Both lookups parse
 * the dates through the row's period method and pass over a season whose dates do not read.
 */
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinSchedule);

std::optional<std::pair<Engine::DateTime, Engine::DateTime>> EventSeasonSkinScheduleData::TryGetPeriod() const
{
    const auto start = Engine::DateTime::ParseIso(StartDate);
    const auto end = Engine::DateTime::ParseIso(EndDate);
    if (!start || !end)
        return std::nullopt;
    // Both bounds are turned into UTC because the active-season lookup compares them with a UTC
    // time.
    return std::pair { start->ToUtc(), end->ToUtc() };
}

SpecRow<EventSeasonSkinScheduleData> SpecData_EventSeasonSkinSchedule::GetActiveSeason(
    const Engine::DateTime& nowUtc) const
{
    // The loop counts positions because the returned handle is made from the row's index.
    for (size_t i = 0; i < datas.size(); ++i) {
        const EventSeasonSkinScheduleData& row = datas[i];
        const auto period = row.TryGetPeriod();
        if (!period) {
            _warnedSeasonIdxSet.insert(row.SeasonIdx);
            continue;
        }
        if (period->first <= nowUtc && nowUtc < period->second)
            return datas.Handle(i);
    }
    return {};
}

std::optional<Engine::DateTime> SpecData_EventSeasonSkinSchedule::TryGetFirstStartDate(int skinIdx) const
{
    std::optional<Engine::DateTime> first;
    for (const auto& row : datas) {
        if (row.SkinIdx != skinIdx)
            continue;
        const auto period = row.TryGetPeriod();
        // The first readable period is taken as it is, later ones only if they start earlier, so
        // table order does not matter.
        if (period && (!first || period->first < *first))
            first = period->first;
    }
    return first;
}

} // namespace Morvane::Template
