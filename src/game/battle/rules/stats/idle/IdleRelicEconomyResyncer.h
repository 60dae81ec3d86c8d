#pragma once

#include "game/battle/rules/stats/idle/IdleGrowthListener.h"

namespace Morvane::Template {

class IIdleGrowthService;
class StatCalculator;

/// Sends the local slot's relic economy again when idle relics change what the simulation re-applies (slow,
/// captain range, evasion, stone auto-cast, coin-scaled attack); nothing when those five are as they are.
class IdleRelicEconomyResyncer final : public IdleGrowthListener {
public:
    IdleRelicEconomyResyncer(Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<StatCalculator> calculator);

    /// Nothing without a verified frame or before the local player is known.
    void Resync();

protected:
    void OnGrowthItemChanged(EIdleGachaCategory category, int idx) override;

private:
    Engine::Ref<StatCalculator> _calculator;
};

} // namespace Morvane::Template
