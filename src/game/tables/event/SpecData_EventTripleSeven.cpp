/*
 * Registers the triple-seven ladder and fills a caller's list with its steps in order, sorting row
 * handles while the table stays as loaded.
 */
#include "game/tables/event/SpecData_EventTripleSeven.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventTripleSeven);

void SpecData_EventTripleSeven::GetSortedByStep(std::vector<SpecRow<EventTripleSevenData>>& list) const
{
    datas.FillWhere(list, [](const EventTripleSevenData&) { return true; });
    std::ranges::sort(list, {}, [](const SpecRow<EventTripleSevenData>& row) { return row->Step; });
}

} // namespace Morvane::Template
