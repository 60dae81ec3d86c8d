/*
 * Adds a snap onto an enemy and a slash effect to the two-window combo. Setup places the claw and
 * hides the effect before it starts the combo. The first hit shows the effect, at once or after a
 * delay, and each hit then passes on to the combo's own handling. Completion hides the effect
 * again and rearms it for the next use.
 */
#include "game/battle/projectiles/DragonClawProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(DragonClawProjectile);

void DragonClawProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    // Calls the projectile base directly, because the combo's own setup would start the windows
    // before the claw has moved.
    ProjectileController::OnSetup(direction, damageInfo);
    _direction = glm::vec3(0.0f);
    SnapToNearestEnemy();
    _hitEffectActivated = false;
    ShowHitEffect(false);
    StartCombo();
}

void DragonClawProjectile::SnapToNearestEnemy()
{
    if (_snapToEnemyRadius <= 0.0f)
        return;
    if (!_enemyService)
        if (const auto* locator = SceneServiceLocator::Instance())
            _enemyService = locator->Get<IEnemyService>();
    if (!_enemyService)
        return;
    Engine::Node& node = GetNode();
    const Engine::Ref<IEnemy> nearest = _enemyService->GetNearestEnemy(node.Position(), ResolveLaneFilter());
    const auto transform = nearest ? nearest->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform)
        return;
    const glm::vec3 offset = transform->Position() - node.Position();
    // Squared lengths spare a root: with radius 2 the limit is 4, so an offset of (1, 1) snaps
    // with 2 and (2, 1) stays put with 5.
    if (glm::dot(offset, offset) <= _snapToEnemyRadius * _snapToEnemyRadius)
        node.SetPosition(transform->Position());
}

int32_t DragonClawProjectile::ResolveLaneFilter() const
{
    // The result is -1 wherever no player index can be found: outside PvP, for an owner that isn't
    // cell placeable, or with too few values.
    if (!PvpMatchSession::IsActive())
        return -1;
    if (IsLocal()) {
        const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner);
        return placeable ? placeable->OwnerPlayerIndex() : -1;
    }
    // A mirror's values carry the firing player's zero-based slot.
    return _values && _values->size() >= 2 ? Engine::RoundHalfEvenToInt((*_values)[1]) : -1;
}

void DragonClawProjectile::OnHit(Engine::Collider2D& collider)
{
    // Must come before the combo's handling, which may complete the claw and hide the effect; the
    // other way round, the slash could appear after the end.
    TryActivateHitEffect();
    ComboHitProjectile::OnHit(collider);
}

void DragonClawProjectile::TryActivateHitEffect()
{
    if (_hitEffectActivated || !_hitEffectObject)
        return;
    // Set before the delay starts, so further hits meanwhile don't start a second wait.
    _hitEffectActivated = true;
    if (_hitEffectDelay > 0.0f)
        ActivateHitEffectAfterAsync(_hitEffectDelay, ComboGeneration()).Forget();
    else
        ShowHitEffect(true);
}

Engine::Task<> DragonClawProjectile::ActivateHitEffectAfterAsync(float delay, int32_t combo)
{
    co_await GameSpeedHelper::DelayGameTime(delay, DestroyToken());
    if (combo == ComboGeneration())
        ShowHitEffect(true);
}

void DragonClawProjectile::ShowHitEffect(bool shown)
{
    if (_hitEffectObject && _hitEffectObject->IsActiveSelf() != shown)
        _hitEffectObject->SetActive(shown);
}

void DragonClawProjectile::OnCompleted()
{
    // The combo number moves on first, so a delayed effect still waiting can't show itself after
    // it is hidden here.
    ComboHitProjectile::OnCompleted();
    _hitEffectActivated = false;
    ShowHitEffect(false);
}

} // namespace Morvane::Template
