/*
 * Announces that a boss preparation has begun, then reports the boss's health.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// The pentagram boss preparation.
class PentagramEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t, int32_t> OnPrepareStarted;
    // Current, then max. Neither is checked here, so a listener computing a fraction, such as 250
    // / 1000 = 0.25, must handle a max of zero itself.
    ChannelEvent<float, float> OnBossHpUpdated;

    void PrepareStarted(int32_t targetBossWave, int32_t bossEnemyIndex) const
    {
        OnPrepareStarted.Raise(targetBossWave, bossEnemyIndex);
    }
    void UpdateBossHp(float current, float max) const { OnBossHpUpdated.Raise(current, max); }
};

} // namespace Morvane::Template
