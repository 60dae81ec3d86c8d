/*
 * Passes each enemy hit straight on to the frame batch service and stores none itself.
 */
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyDamageBatchService);

void EnemyDamageBatchService::Enqueue(Lockstep::EntityHandle target, Lockstep::Fixed damage, bool isCritical,
    Lockstep::Fixed hitX, Lockstep::Fixed hitY, int32_t attackerPlayerIndex, Lockstep::EntityHandle attackerEntity)
{
    if (!target)
        return;
    // The service is looked up at the first hit that needs it and then kept. While the look-up
    // finds nothing, each further hit tries again, so a service registered later is still picked
    // up.
    if (!_frameBatch) {
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _frameBatch = locator->Get<FrameBatchService>();
    }
    if (_frameBatch)
        _frameBatch->EnqueueDamage(target, damage, isCritical, hitX, hitY, attackerPlayerIndex, attackerEntity);
}

} // namespace Morvane::Template
