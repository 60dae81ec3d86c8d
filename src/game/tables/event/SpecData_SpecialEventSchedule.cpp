/*
 * Turns a season's date texts into a UTC period and finds the first season running at a given
 * moment, passing over those without a readable period.
 */
#include "game/tables/event/SpecData_SpecialEventSchedule.h"

#include "game/core/RLog.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventSchedule);

std::optional<std::pair<Engine::DateTime, Engine::DateTime>> SpecialEventScheduleData::TryGetPeriod() const
{
    const auto start = Engine::DateTime::ParseIso(StartDate);
    const auto end = Engine::DateTime::ParseIso(EndDate);
    // One unreadable date voids the whole period, so a season cannot be open-ended.
    if (!start || !end)
        return std::nullopt;
    return std::pair { start->ToUtc(), end->ToUtc() };
}

SpecRow<SpecialEventScheduleData> SpecData_SpecialEventSchedule::GetActiveSeason(const Engine::DateTime& nowUtc) const
{
    for (size_t i = 0; i < datas.size(); ++i) {
        const SpecialEventScheduleData& row = datas[i];
        const auto period = row.TryGetPeriod();
        if (!period) {
            // `insert` yields true just when the index is new, so repeated lookups do not flood
            // the log; rows sharing a `SeasonIdx` share one report.
            if (_warnedSeasonIdxSet.insert(row.SeasonIdx).second)
                RLog::LogError(fmt::format("SpecialEventSchedule SeasonIdx={} 기간 포맷 오류 (StartDate/EndDate)",
                                   row.SeasonIdx),
                    "SpecData_SpecialEventSchedule");
            continue;
        }
        // With the end exclusive, back-to-back seasons do not overlap: at the shared instant the
        // later one is active.
        if (period->first <= nowUtc && nowUtc < period->second)
            return datas.Handle(i);
    }
    return {};
}

} // namespace Morvane::Template
