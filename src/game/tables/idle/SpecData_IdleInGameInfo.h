#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleInGameInfo; its field names are the JSON members of an override.
struct IdleInGameInfoData {
    FIELDS(IdleInGameInfoData)
};

/// Design table SpecData_IdleInGameInfo.
class SpecData_IdleInGameInfo final : public SpecTable<IdleInGameInfoData> {
    SPEC_DATA(SpecData_IdleInGameInfo)
};

} // namespace Morvane::Template
