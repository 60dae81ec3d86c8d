#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleGacha; its field names are the JSON members of an override.
struct IdleGachaData {
    FIELDS(IdleGachaData)
};

/// Design table SpecData_IdleGacha.
class SpecData_IdleGacha final : public SpecTable<IdleGachaData> {
    SPEC_DATA(SpecData_IdleGacha)
};

} // namespace Morvane::Template
