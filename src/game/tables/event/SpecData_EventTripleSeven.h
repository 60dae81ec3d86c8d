#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One step of the triple-seven ladder.
struct EventTripleSevenData {
    FIELDS(EventTripleSevenData, Idx, Step, Condition, RewardIndex, RewardAmount)

    int Idx = 0;
    int Step = 0; // the key
    int Condition = 0; // waves cleared since the event's count began
    int RewardIndex = 0;
    int RewardAmount = 0;
};

/// The steps of the triple-seven event.
class SpecData_EventTripleSeven final : public SpecTable<EventTripleSevenData> {
    SPEC_DATA(SpecData_EventTripleSeven)

    SpecRow<EventTripleSevenData> GetByStep(int step) const { return _byStep.Get(datas, step); }
    /// Clears `list` and fills it with every row, by `Step` ascending; equal steps end in no defined order.
    void GetSortedByStep(std::vector<SpecRow<EventTripleSevenData>>& list) const;

private:
    mutable SpecDataIntIndex<EventTripleSevenData> _byStep { [](const EventTripleSevenData& row) { return row.Step; } };
};

} // namespace Morvane::Template
