#pragma once

#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// Settings table of the newcomer seven-day event: its length and its premium product, no rows.
class SpecData_EventNewbieSevenMissionPeriod final : public SpecSettingsTable<SpecData_EventNewbieSevenMissionPeriod> {
    SPEC_DATA(SpecData_EventNewbieSevenMissionPeriod)
    FIELDS(SpecData_EventNewbieSevenMissionPeriod, PeriodDays, PremiumProductId)

public:
    int PeriodDays = 0; // days from the UTC midnight of the activation
    std::string PremiumProductId = "newbie_seven_pass"; // store id of the premium track
};

} // namespace Morvane::Template
