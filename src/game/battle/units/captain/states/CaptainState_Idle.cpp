/*
 * Ticks the captain's mover on each update of the state, and does nothing when the owner has no
 * mover.
 */
#include "game/battle/units/captain/states/CaptainState_Idle.h"

#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainMover.h"

namespace Morvane::Template {

void CaptainState_Idle::Update(CaptainController& owner)
{
    if (const auto mover = owner.Mover())
        mover->Tick();
}

} // namespace Morvane::Template
