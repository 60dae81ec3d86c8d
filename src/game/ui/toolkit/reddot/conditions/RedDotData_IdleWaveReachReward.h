#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class IIdleWaveReachRewardService;

/// Lit while some wave-reach reward of the idle season can be claimed.
class RedDotData_IdleWaveReachReward final : public RedDotData_Base {
public:
    FIELDS(RedDotData_IdleWaveReachReward)

    void HandleProgressChanged();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    Engine::Ref<IIdleWaveReachRewardService> _waveReachService;
};

} // namespace Morvane::Template
