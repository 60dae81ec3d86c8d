#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

/// Energy, the cost of entering a match: recharged one point per period up to a maximum, caught up at every lobby
/// entry for the time spent away.
class IEnergyService {
public:
    virtual Engine::Event<>& OnMaxEnergyChanged() = 0;
    virtual Engine::Task<> Initialize() = 0;
    virtual void UpdateEnergy() = 0;
    virtual bool UseEnergy(int cost) = 0;
    virtual void AddEnergy(int amount) = 0;
    virtual int GetCurrentEnergy() const = 0;
    virtual int GetMaxEnergy() = 0;
    /// Seconds until the next point.
    virtual int64_t GetRemainingRechargeTime() const = 0;
    virtual int64_t GetTimeToFullRechargeSeconds() = 0;
    virtual bool IsEnergyFull() = 0;
    virtual bool CanUseEnergy(int cost) const = 0;

protected:
    ~IEnergyService() = default;
};

} // namespace Morvane::Template
