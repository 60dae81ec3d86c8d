/*
 * Leaves an idle hero as it is on every update.
 */
#include "game/battle/units/heroes/states/HeroState_Idle.h"

#include "game/battle/units/heroes/HeroController.h"

namespace Morvane::Template {

void HeroState_Idle::Update(HeroController&)
{
}

} // namespace Morvane::Template
