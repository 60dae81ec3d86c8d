#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One drawable reward of the idle growth draw; its reward kind decides the growth category.
struct IdleGachaData {
    FIELDS(IdleGachaData, Idx, ItemIdx, ItemValue, NormalWeight, SpecialWeight)

    int Idx = 0; // named in error messages
    int ItemIdx = 0;
    int ItemValue = 0; // at least 1
    int NormalWeight = 0;
    int SpecialWeight = 0;
};

/// The idle growth draw's pool; read through the rows.
class SpecData_IdleGacha final : public SpecTable<IdleGachaData> {
    SPEC_DATA(SpecData_IdleGacha)
};

} // namespace Morvane::Template
