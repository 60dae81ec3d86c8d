/*
 * Fires one whirlwind on placement, at once or after a delay, and then watches the hero's movement
 * each update to roll for more. Only the local authority fires. _movementArmed and _wasMoving turn
 * the moving state into single move starts, and _cts bounds the delayed placement shot.
 */
#include "game/battle/skills/impl/WhirlwindSkill.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(WhirlwindSkill);

void WhirlwindSkill::OnPostInitialize()
{
    _hero = OwnerHeroView();
    _movementArmed = false;
    _wasMoving = false;
    // Initializing again cancels a placement whirlwind still waiting from the previous run.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    if (!IsLocalAuthority())
        return;
    if (_summonFireDelay <= 0.0f)
        FireWhirlwind();
    else
        PlacementWhirlwindAsync(_cts->Token()).Forget();
}

void WhirlwindSkill::OnPassiveDeactivate()
{
    _hero = {};
    _movementArmed = false;
    _wasMoving = false;
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void WhirlwindSkill::OnUpdate()
{
    const HeroController* hero = _hero.TryGet();
    if (!IsActivated() || !IsLocalAuthority() || !hero)
        return;
    const bool moving = hero->IsMoving();
    if (!_movementArmed) {
        // Arms at the first still frame, so that walking onto the first cell is no move start.
        if (!moving) {
            _movementArmed = true;
            _wasMoving = false;
        }
        return;
    }
    // Only the change from still to moving rolls. Once armed, the frames still, moving, moving,
    // still, moving give two rolls.
    if (moving && !_wasMoving && Engine::Random::Shared().Value() <= GetSkillLevelValue(0) / 100.0f) {
        HeroUseMissionCounter::Count(_context); // a move's whirlwind counts; the placement one does not
        FireWhirlwind();
    }
    // Updated even when the roll fails, so one move cannot roll again on its next frame.
    _wasMoving = moving;
}

Engine::Task<> WhirlwindSkill::PlacementWhirlwindAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_summonFireDelay, token);
    FireWhirlwind();
}

void WhirlwindSkill::FireWhirlwind()
{
    // Damage is computed at launch, so the delayed placement shot uses the values of that moment.
    if (ProjectileManager* launcher = Projectiles())
        launcher->FireAsync(CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f)), {}).Forget();
}

} // namespace Morvane::Template
