#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

namespace Morvane::Template {

class IIdleGrowthService;
class StatCalculator;

/// Sends the local slot's relic economy again when idle relics change what the simulation re-applies (slow,
/// captain range, evasion, stone auto-cast, coin-scaled attack); nothing when those five are as they are.
class IdleRelicEconomyResyncer final : public Engine::Object {
public:
    IdleRelicEconomyResyncer(Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<StatCalculator> calculator);
    ~IdleRelicEconomyResyncer() override;
    void Dispose();

    /// Nothing without a verified frame or before the local player is known.
    void Resync();
    void HandleItemChanged(const EIdleGachaCategory& category, const int& idx);

private:
    Engine::Ref<IIdleGrowthService> _growthService;
    Engine::Ref<StatCalculator> _calculator;
    bool _isSubscribed = false;
};

} // namespace Morvane::Template
