#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The patrol's settings; only the first row is read.
struct IdlePatrolSettingData {
    FIELDS(IdlePatrolSettingData, Patrol_MaxMinutes, QuickPatrol_Minutes, QuickPatrol_DailyCount, GemPatrol_Cost,
        GemPatrol_DailyCount)

    int Patrol_MaxMinutes = 0; // patrol is set up only above 0
    int QuickPatrol_Minutes = 0; // above 0
    int QuickPatrol_DailyCount = 0; // before the premium bonus
    int GemPatrol_Cost = 0; // above 0
    int GemPatrol_DailyCount = 0;
};

/// The patrol's single row of settings; readers take row 0.
class SpecData_IdlePatrolSetting final : public SpecTable<IdlePatrolSettingData> {
    SPEC_DATA(SpecData_IdlePatrolSetting)
};

} // namespace Morvane::Template
