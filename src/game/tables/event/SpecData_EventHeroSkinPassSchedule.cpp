#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventHeroSkinPassSchedule);

std::optional<std::pair<Engine::DateTime, Engine::DateTime>> EventHeroSkinPassScheduleData::TryGetPeriod() const
{
    const auto start = Engine::DateTime::ParseIso(StartDate);
    const auto end = Engine::DateTime::ParseIso(EndDate);
    if (!start || !end)
        return std::nullopt;
    return std::pair { start->ToUtc(), end->ToUtc() };
}

std::optional<Engine::DateTime> SpecData_EventHeroSkinPassSchedule::TryGetFirstStartTimeBySkin(int skinIdx) const
{
    std::optional<Engine::DateTime> first;
    for (const auto& row : datas) {
        if (row.SkinIdx != skinIdx)
            continue;
        const auto period = row.TryGetPeriod();
        if (!period)
            return Engine::DateTime::MaxValue();
        if (!first || period->first < *first)
            first = period->first;
    }
    return first;
}

std::optional<Engine::DateTime> SpecData_EventHeroSkinPassSchedule::TryGetLastEndTimeBySkin(int skinIdx) const
{
    std::optional<Engine::DateTime> last;
    for (const auto& row : datas) {
        if (row.SkinIdx != skinIdx)
            continue;
        const auto period = row.TryGetPeriod();
        if (!period)
            return Engine::DateTime::MaxValue();
        if (!last || period->second > *last)
            last = period->second;
    }
    return last;
}

} // namespace Morvane::Template
