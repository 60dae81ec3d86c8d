/*
 * Hands out the idle pass rows in step order, leaving the table's own order alone.
 */
#include "game/tables/idle/SpecData_IdlePass.h"

#include "game/tables/idle/IdleSheetError.h"

#include <algorithm>

namespace Morvane::Template {

std::vector<SpecRow<IdlePassData>> SpecData_IdlePass::GetSortedDatas() const
{
    if (datas.empty())
        throw IdleSheetError("Idle_Pass 행이 없음 - 시트 확인 필요");
    auto rows = datas.Where([](const IdlePassData&) { return true; });
    // Sorts handles, not rows; std::sort is not stable, so rows sharing a step come in no fixed
    // order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->PassStep < b->PassStep; });
    return rows;
}

REGISTER_SPEC_DATA(SpecData_IdlePass);

} // namespace Morvane::Template
