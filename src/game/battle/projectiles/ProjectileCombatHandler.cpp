#include "game/battle/projectiles/ProjectileCombatHandler.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

bool ProjectileCombatHandler::ProcessHit(IDamaged* target, glm::vec2 hitPosition)
{
    if (!target)
        return false;
    if (_damageInfo.Damage >= 1) {
        // Handed over as it stands: taking a hit prices and sends it, and nothing on that path arms this projectile
        // again, so the record needs no copy of its own (a copy would also copy the debuff list).
        _damageInfo.HitPosition = hitPosition;
        target->TakeDamage(_damageInfo);
    }
    return true;
}

bool ProjectileCombatHandler::ProcessHit(Engine::Collider2D& collider, glm::vec2 hitPosition)
{
    return ProcessHit(AsDamaged(ResolveEnemy(collider)).TryGet(), hitPosition);
}

Engine::Ref<IEnemy> ProjectileCombatHandler::ResolveEnemy(Engine::Collider2D& collider)
{
    return EnemyColliderRef::Resolve(&collider);
}

Engine::Ref<IDamaged> ProjectileCombatHandler::AsDamaged(const Engine::Ref<IEnemy>& enemy)
{
    return Engine::RefCast<IDamaged>(enemy);
}

} // namespace Morvane::Template
