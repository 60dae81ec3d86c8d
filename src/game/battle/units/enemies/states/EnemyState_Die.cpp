/*
 * Unlinks the enemy's mover first and then has the animation handler play the death; either may be
 * missing without stopping the other step.
 */
#include "game/battle/units/enemies/states/EnemyState_Die.h"

#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemyAnimation.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"

namespace Morvane::Template {

void EnemyState_Die::Enter(EnemyController& owner)
{
    if (const auto mover = owner.Mover())
        mover->Unlink();
    if (const auto animation = owner.AnimationHandler())
        animation->Die();
}

} // namespace Morvane::Template
