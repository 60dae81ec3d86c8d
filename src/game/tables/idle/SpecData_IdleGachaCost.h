#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The idle growth draws.
enum class EIdleGachaDrawType : int32_t {
    None = 0,
    Normal = 1,
    Special = 2,
};
ENUM_NAMES(EIdleGachaDrawType, None, Normal, Special)

/// The price of one idle growth draw.
struct IdleGachaCostData {
    FIELDS(IdleGachaCostData, Idx, DrawType, CostItemIdx, CostAmount, IncreaseCost)

    int Idx = 0;
    EIdleGachaDrawType DrawType = EIdleGachaDrawType::None;
    int CostItemIdx = 0; // currency paid per draw
    int CostAmount = 0; // n draws cost n times this
    int IncreaseCost = 0; // carried; nothing reads it
};

/// The idle growth draws' prices.
class SpecData_IdleGachaCost final : public SpecTable<IdleGachaCostData> {
    SPEC_DATA(SpecData_IdleGachaCost)

    /// The draw type's first row; raises IdleSheetError when it has none.
    SpecRow<IdleGachaCostData> Get(EIdleGachaDrawType drawType) const;
};

} // namespace Morvane::Template
