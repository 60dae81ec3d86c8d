#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_TraitSlot.
struct TraitSlotData {
    FIELDS(TraitSlotData, Idx, SlotIndex, UnlockLevel)

    int Idx = 0;
    int SlotIndex = 0;
    int UnlockLevel = 0; // hero level from which the slot is open
};

/// The trait slots every hero has, one row each.
class SpecData_TraitSlot final : public SpecTable<TraitSlotData> {
    SPEC_DATA(SpecData_TraitSlot)

    /// the first row that matches, table order
    SpecRow<TraitSlotData> GetData(int slotIndex) const
    {
        return datas.First([&](const TraitSlotData& row) { return row.SlotIndex == slotIndex; });
    }
    int GetSlotCount() const { return static_cast<int>(datas.size()); }
};

} // namespace Morvane::Template
