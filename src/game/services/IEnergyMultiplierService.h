#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/services/EEnergyMultiplyUseKind.h"

namespace Morvane::Template {

/// The multiplier on the energy a match entry costs: ×2 once a day after an ad, or up to the table's maximum for a
/// few entries a day with the boost product, which also raises the maximum energy.
class IEnergyMultiplierService {
public:
    /// Raised with the effective multiplier.
    virtual Engine::Event<int>& OnMultiplierChanged() = 0;
    virtual Engine::Task<> Initialize() = 0;
    virtual bool IsUnlocked() const = 0;
    virtual int BonusMaxEnergy() const = 0;
    virtual int Multiplier() const = 0;
    virtual int MaxMultiplier() const = 0;
    virtual int DailyUseLimit() const = 0;
    virtual int RemainingDailyUses() const = 0;
    virtual bool CanUnlockByAd() const = 0;
    virtual void MarkAdWatched() = 0;
    virtual bool CanIncrease() const = 0;
    virtual bool CanDecrease() const = 0;
    virtual void Increase() = 0;
    virtual void Decrease() = 0;
    virtual EEnergyMultiplyUseKind ConsumeUse() = 0;
    virtual void RestoreUse(EEnergyMultiplyUseKind kind) = 0;
    virtual int GetEntryCost() const = 0;

protected:
    ~IEnergyMultiplierService() = default;
};

} // namespace Morvane::Template
