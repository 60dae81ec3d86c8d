#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserAttendanceModel;
class UserTutorialModel;

/// The newcomer attendance: lit while today's reward waits, once the tutorial is behind the player (or skipped
/// through the debug options).
class RedDotData_NewbiAttend final : public RedDotData_Base {
public:
    FIELDS(RedDotData_NewbiAttend)

    void HandleAttendanceChanged();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    Engine::Ref<UserAttendanceModel> _userAttendanceModel;
    Engine::Ref<UserTutorialModel> _userTutorialModel;
};

} // namespace Morvane::Template
