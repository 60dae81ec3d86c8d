/*
 * A won roll starts a charge in game time, after which the spine is fired at the same target.
 */
#include "game/battle/skills/impl/CactusShotSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CactusShotSkill);

namespace {
constexpr int KeepTemplateHitLimit = -1;
}

void CactusShotSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    // The damage is settled before the charge begins, so later changes in attack don't alter this
    // shot.
    if (target && _cts)
        FireAfterChargeAsync(target, DamageOfValue(1), _cts->Token()).Forget();
}

Engine::Task<> CactusShotSkill::FireAfterChargeAsync(
    Engine::Ref<IEnemy> target, int64_t damage, Engine::CancellationToken token)
{
    if (_chargeDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_chargeDelay, token);
    // Checked again because the target may have gone during the charge.
    if (target)
        FireAt(target, damage, nullptr, KeepTemplateHitLimit);
}

} // namespace Morvane::Template
