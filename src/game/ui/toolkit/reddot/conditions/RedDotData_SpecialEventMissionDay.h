#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

#include <vector>

namespace Morvane::Template {

class UserMissionScoreModel;
struct SpecialEventMissionData;

/// Lit while the special event runs and a mission of its day `_day` can be cleared.
class RedDotData_SpecialEventMissionDay final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventMissionDay, _day)

protected:
    void SubscribeMore() override;
    void UnsubscribeMore() override;
    bool IsHit() override;

private:
    void HandleMissionScoreChanged(const int&) { SetDirtyAndNotify(); }

    int _day = 1;
    Engine::Ref<UserMissionScoreModel> _missionScoreModel;
    std::vector<SpecRow<SpecialEventMissionData>> _missionBuffer;
    bool _evaluating = false;
};

} // namespace Morvane::Template
