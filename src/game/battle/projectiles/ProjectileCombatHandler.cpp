#include "game/battle/projectiles/ProjectileCombatHandler.h"

#include "engine/base/CachedCast.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/EnemyColliderRef.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/heroes/HeroController.h"

namespace Morvane::Template {

void ProjectileCombatHandler::Setup(const DamageInfo& damageInfo)
{
    _damageInfo = damageInfo;
    _attackerIsHero = false;
}

const DamageAttacker& ProjectileCombatHandler::Attacker()
{
    // What a hero gives as attacker, its slot and entity, changes only at a hero's set-up or link, which the heroes
    // count together, or when it dies, which its handle tells; any other owner is asked again on every hit.
    if (_attackerIsHero && _damageInfo.Owner.IsAlive() && _attackerLinkChanges == HeroController::LinkChanges())
        return _attacker;
    _attacker = AttackerOf(_damageInfo);
    Engine::Object* const owner = _damageInfo.Owner.GetObject();
    _attackerIsHero = owner && Engine::CachedCast<HeroController>(owner);
    _attackerLinkChanges = HeroController::LinkChanges();
    return _attacker;
}

bool ProjectileCombatHandler::ProcessHit(EnemyController& target, glm::vec2 hitPosition)
{
    if (_damageInfo.Damage >= 1) {
        _damageInfo.HitPosition = hitPosition;
        target.TakeDamage(_damageInfo, Attacker());
    }
    return true;
}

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
