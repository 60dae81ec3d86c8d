/*
 * Advances the hero's own move animator by one tick per update.
 */
#include "game/battle/units/heroes/states/HeroState_Moving.h"

#include "game/battle/units/heroes/HeroController.h"

namespace Morvane::Template {

void HeroState_Moving::Update(HeroController& owner)
{
    owner.MoveAnimator().Tick();
}

} // namespace Morvane::Template
