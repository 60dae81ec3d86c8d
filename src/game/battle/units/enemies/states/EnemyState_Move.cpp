#include "game/battle/units/enemies/states/EnemyState_Move.h"

#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemyAnimation.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"

namespace Morvane::Template {

void EnemyState_Move::Enter(EnemyController& owner)
{
    if (const auto animation = owner.AnimationHandler())
        animation->Move();
}

void EnemyState_Move::Update(EnemyController& owner)
{
    if (const auto mover = owner.Mover())
        mover->Tick();
}

} // namespace Morvane::Template
