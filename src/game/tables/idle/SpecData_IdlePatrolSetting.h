#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdlePatrolSetting; its field names are the JSON members of an override.
struct IdlePatrolSettingData {
    FIELDS(IdlePatrolSettingData)
};

/// Design table SpecData_IdlePatrolSetting.
class SpecData_IdlePatrolSetting final : public SpecTable<IdlePatrolSettingData> {
    SPEC_DATA(SpecData_IdlePatrolSetting)
};

} // namespace Morvane::Template
