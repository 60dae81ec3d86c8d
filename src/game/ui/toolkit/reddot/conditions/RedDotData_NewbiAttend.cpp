/*
 * Lights the newcomer attendance badge when today's reward can be claimed and the tutorial is out
 * of the way. Only attendance changes are subscribed; the tutorial model is kept just for IsHit to
 * query.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiAttend.h"

#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserAttendanceModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_NewbiAttend);

void RedDotData_NewbiAttend::SubscribeEvents()
{
    // Also empties both references, so missing user data does not leave the models of an earlier
    // subscription in use.
    UnsubscribeEvents();
    if (const auto data = UserData()) {
        _userAttendanceModel = data->UserAttendanceModel();
        _userTutorialModel = data->UserTutorialModel();
    }
    if (_userAttendanceModel)
        _userAttendanceModel->OnAttendanceChanged.Subscribe(this, &RedDotData_NewbiAttend::HandleAttendanceChanged);
}

void RedDotData_NewbiAttend::UnsubscribeEvents()
{
    if (_userAttendanceModel)
        _userAttendanceModel->OnAttendanceChanged.Unsubscribe(this, &RedDotData_NewbiAttend::HandleAttendanceChanged);
    _userAttendanceModel = {};
    _userTutorialModel = {};
}

void RedDotData_NewbiAttend::HandleAttendanceChanged()
{
    SetDirtyAndNotify();
}

bool RedDotData_NewbiAttend::IsHit()
{
    // Local copies let IsHit work before subscribing: if either model is missing, both are read
    // again from the user data, and the fields stay untouched.
    Engine::Ref<UserAttendanceModel> attendance = _userAttendanceModel;
    Engine::Ref<UserTutorialModel> tutorial = _userTutorialModel;
    if (!attendance || !tutorial)
        if (const auto data = UserData()) {
            attendance = data->UserAttendanceModel();
            tutorial = data->UserTutorialModel();
        }
    if (!attendance || !attendance->CanClaimToday())
        return false;
    // Without a tutorial model there is no tutorial to wait for.
    return !tutorial || tutorial->IsClearOrSkipped();
}

} // namespace Morvane::Template
