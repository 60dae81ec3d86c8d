#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventMinigamePumpkinBreakerSetting; its field names are the JSON members of an override.
struct SpecialEventMinigamePumpkinBreakerSettingData {
    FIELDS(SpecialEventMinigamePumpkinBreakerSettingData)
};

/// Design table SpecData_SpecialEventMinigamePumpkinBreakerSetting.
class SpecData_SpecialEventMinigamePumpkinBreakerSetting final
    : public SpecTable<SpecialEventMinigamePumpkinBreakerSettingData> {
    SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreakerSetting)
};

} // namespace Morvane::Template
