#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserDailyMissionModel;
class UserMissionScoreModel;

/// Lit while a daily mission can be cleared, or a mission score reward can be claimed.
class RedDotData_Mission final : public RedDotData_Base {
public:
    FIELDS(RedDotData_Mission)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleMissionClearChanged(const int&) { SetDirtyAndNotify(); }
    void HandleMissionRewardChanged() { SetDirtyAndNotify(); }
    void HandleMissionScoreChanged(const int&) { SetDirtyAndNotify(); }

    Engine::Ref<UserDailyMissionModel> _userMissionModel;
    Engine::Ref<UserMissionScoreModel> _userScoreModel;
};

} // namespace Morvane::Template
