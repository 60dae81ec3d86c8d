#pragma once

#include "engine/base/DateTime.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecRow.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template::Testing {

/// A table filled from its JSON form, as an override would fill it.
template <typename Table> std::shared_ptr<Table> TableFrom(std::string_view json)
{
    auto table = std::make_shared<Table>();
    ApplyTableJson(*table, json);
    return table;
}

/// The same, held by value.
template <typename Table> Table LoadTable(std::string_view json)
{
    Table table;
    ApplyTableJson(table, json);
    return table;
}

/// The keys of a row list, in its order.
template <typename Row> std::vector<int> Keys(const std::vector<SpecRow<Row>>& list)
{
    std::vector<int> keys;
    for (const auto& row : list)
        keys.push_back(row->Idx);
    return keys;
}

/// The problems that the table rules found, one a line.
inline std::string Joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const auto& problem : problems)
        text += problem + "\n";
    return text;
}

/// Expects each of `expected` among `problems`, the rules' findings one a line.
inline void ExpectProblems(const std::string& problems, std::initializer_list<const char*> expected)
{
    for (const char* problem : expected)
        EXPECT_NE(problems.find(problem), std::string::npos) << problem << "\nin\n" << problems;
}

/// Walks the days from `from` to before `until` and expects a season of `schedule` on each, never one earlier than the
/// day before's; returns the last day's season index (0 when a day had none).
template <typename Schedule>
int ExpectASeasonEveryDay(const Schedule& schedule, Engine::DateTime from, Engine::DateTime until)
{
    int previous = 0;
    for (Engine::DateTime day = from; day < until; day = day.AddDays(1)) {
        const auto season = schedule.GetActiveSeason(day);
        if (!season) {
            ADD_FAILURE() << "no season on " << day.ToIsoText();
            return 0;
        }
        EXPECT_GE(season->SeasonIdx, previous) << day.ToIsoText();
        previous = season->SeasonIdx;
    }
    return previous;
}

} // namespace Morvane::Template::Testing
