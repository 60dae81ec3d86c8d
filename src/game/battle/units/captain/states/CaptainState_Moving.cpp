/*
 * Advances the owner's move animator by one tick per update; the state itself keeps no progress.
 */
#include "game/battle/units/captain/states/CaptainState_Moving.h"

#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/common/UnitMoveAnimator.h"

namespace Morvane::Template {

void CaptainState_Moving::Update(CaptainController& owner)
{
    owner.MoveAnimator().Tick();
}

} // namespace Morvane::Template
