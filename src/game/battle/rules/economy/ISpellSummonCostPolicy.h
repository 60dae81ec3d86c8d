#pragma once

#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

/// How a spell summon is priced and paid: in-battle coins held by the simulation, or the idle wallet.
class ISpellSummonCostPolicy {
public:
    virtual ~ISpellSummonCostPolicy() = default;
    /// The first listener subscribes the policy to its sources; removing the last one unsubscribes it.
    virtual void AddCostStateChanged(Callback<void()> listener) = 0;
    virtual void RemoveCostStateChanged(const Callback<void()>& listener) = 0;
    virtual int GetCurrentCost() const = 0;
    virtual bool CanAfford(int cost) const = 0;
    /// Settles the cost; `requestId` is the reservation the command carries, 0 for none. False: no summon.
    virtual bool TryPay(int cost, bool isLocalPlayer, Callback<void()> onRejected, int& requestId) = 0;
};

} // namespace Morvane::Template
