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
    const Engine::Ref<EnemyMover> mover = owner.Mover();
    // The handle's own pointer, so that the mover's memory is asked for while its life is being checked.
    if (EnemyMover* target = mover.TryGet()) {
        const Engine::Pin<EnemyMover> pin(target, target);
        target->Tick();
    }
}

} // namespace Morvane::Template
