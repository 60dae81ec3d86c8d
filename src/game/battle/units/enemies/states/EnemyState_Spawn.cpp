/*
 * Starts the spawn animation if there is a handler and, with or without one, schedules the change
 * to the move state after `MoveDelay`.
 */
#include "game/battle/units/enemies/states/EnemyState_Spawn.h"

#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemyAnimation.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/battle/units/enemies/states/EnemyState_Move.h"

namespace Morvane::Template {

void EnemyState_Spawn::Enter(EnemyController& owner)
{
    if (const auto animation = owner.AnimationHandler())
        animation->Spawn();
    owner.ChangeStateDelayed<EnemyState_Move>(MoveDelay);
}

} // namespace Morvane::Template
