/*
 * Changes the owner's state to Idle from within `Enter`, so this change runs nested inside the one
 * that led here.
 */
#include "game/battle/units/captain/states/CaptainState_Spawn.h"

#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/states/CaptainState_Idle.h"

namespace Morvane::Template {

void CaptainState_Spawn::Enter(CaptainController& owner)
{
    owner.FSM().ChangeState<CaptainState_Idle>();
}

} // namespace Morvane::Template
