/*
 * Runs two timed hit windows as a chain of detached waits: optional delay, first window, pause,
 * second window, completion. In a plain combo a hit or a timeout ends a window, whichever comes
 * first. Each wait carries the combo number it started with and does nothing once that number has
 * moved on, as it does on a restart, on completion and on destruction.
 */
#include "game/battle/projectiles/ComboHitProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ComboHitProjectile);

void ComboHitProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    StartCombo();
}

void ComboHitProjectile::StartCombo()
{
    _firstWindowEnded = false;
    _secondWindowActive = false;
    const int32_t combo = ++_comboGeneration;
    if (_initialDelay > 0.0f) {
        DeactivateCollider();
        StartFirstWindowAfterAsync(_initialDelay, combo).Forget();
    } else {
        // Nothing switches the collider on in this branch; the window uses the state it already
        // has.
        FirstWindowTimeoutAsync(combo).Forget();
    }
}

Engine::Task<> ComboHitProjectile::StartFirstWindowAfterAsync(float delay, int32_t combo)
{
    co_await GameSpeedHelper::DelayGameTime(delay, DestroyToken());
    if (!IsCombo(combo))
        co_return;
    ResetColliderHitCount();
    ActivateCollider();
    FirstWindowTimeoutAsync(combo).Forget();
}

Engine::Task<> ComboHitProjectile::FirstWindowTimeoutAsync(int32_t combo)
{
    co_await GameSpeedHelper::DelayGameTime(_firstWindowDuration, DestroyToken());
    if (IsCombo(combo) && !_firstWindowEnded)
        EndFirstWindow();
}

void ComboHitProjectile::EndFirstWindow()
{
    // Both the hit and the timeout lead here; the flag lets just the first of them start the
    // pause, so one combo gets one second window.
    if (_firstWindowEnded)
        return;
    _firstWindowEnded = true;
    DeactivateCollider();
    StartSecondWindowAfterAsync(_intervalBetweenHits, _comboGeneration).Forget();
}

Engine::Task<> ComboHitProjectile::StartSecondWindowAfterAsync(float delay, int32_t combo)
{
    co_await GameSpeedHelper::DelayGameTime(delay, DestroyToken());
    if (!IsCombo(combo))
        co_return;
    _secondWindowActive = true;
    // Cleared before the collider opens, so that hits counted in the first window don't use up the
    // second.
    ResetColliderHitCount();
    ActivateCollider();
    SecondWindowTimeoutAsync(combo).Forget();
}

Engine::Task<> ComboHitProjectile::SecondWindowTimeoutAsync(int32_t combo)
{
    co_await GameSpeedHelper::DelayGameTime(_secondWindowDuration, DestroyToken());
    if (!IsCombo(combo) || !_secondWindowActive)
        co_return;
    DeactivateCollider();
    Complete();
}

void ComboHitProjectile::OnHit(Engine::Collider2D&)
{
    if (IsMultiHit())
        return;
    if (!_firstWindowEnded) {
        EndFirstWindow();
    } else if (_secondWindowActive) {
        DeactivateCollider();
        Complete();
    }
}

void ComboHitProjectile::OnCompleted()
{
    // Ends the waits still pending, even while the object itself lives on.
    ++_comboGeneration;
    _firstWindowEnded = false;
    _secondWindowActive = false;
}

void ComboHitProjectile::OnDestroy()
{
    ++_comboGeneration;
    ProjectileController::OnDestroy();
}

} // namespace Morvane::Template
