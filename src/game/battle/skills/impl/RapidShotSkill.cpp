/*
 * Starts one coroutine per trigger that waits the queue delay plus its own fire delay, then fires
 * shot by shot until the count is reached or the target is no longer valid.
 */
#include "game/battle/skills/impl/RapidShotSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(RapidShotSkill);

float RapidShotSkill::FireDuration() const
{
    // Covers the time from the skill's own start to its last shot, without the queue delay: 3
    // shots at the defaults give 0.1 + 2 * 0.12 = 0.34 seconds.
    return _fireDelay + _shotInterval * static_cast<float>(std::max(0, _shotCount - 1));
}

void RapidShotSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (target && _cts)
        FireShotsAsync(target, _cts->Token()).Forget();
}

Engine::Task<> RapidShotSkill::FireShotsAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    const float wait = _startDelay + _fireDelay;
    if (wait > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(wait, token);
    for (int i = 0; i < _shotCount; ++i) {
        if (!IsValid(target))
            co_return;
        // The attack is read anew for each shot, so a change during the train counts from the next
        // shot on.
        FireAt(target, _context.GetFinalBasicAttack());
        HeroUseMissionCounter::Count(_context);
        if (i + 1 < _shotCount && _shotInterval > 0.0f)
            co_await GameSpeedHelper::DelayGameTime(_shotInterval, token);
    }
}

} // namespace Morvane::Template
