#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/event/SpecialEventPoolCellData.h"

#include <vector>

namespace Morvane::Template {

/// One cell of a special-event minigame's pool.
struct SpecialEventMinigamePumpkinBreakerData : SpecialEventPoolCellData {
    FIELDS(SpecialEventMinigamePumpkinBreakerData)
};

/// The minigame pools of the special event, one group a season.
class SpecData_SpecialEventMinigamePumpkinBreaker final : public SpecTable<SpecialEventMinigamePumpkinBreakerData> {
    SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreaker)

    /// Clears the list and fills it with the group's rows in table order.
    void GetGroup(int groupIdx, std::vector<SpecRow<SpecialEventMinigamePumpkinBreakerData>>& list) const;
};

} // namespace Morvane::Template
