#pragma once

#include "game/battle/rules/economy/CostStateListeners.h"
#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

/// How a spell summon is priced and paid: in-battle coins held by the simulation, or the idle wallet.
class ISpellSummonCostPolicy {
public:
    virtual ~ISpellSummonCostPolicy() = default;
    /// Raised when the cost or what pays it changes; the policy listens to its sources only while subscribed to.
    virtual CostStateListeners& OnCostStateChanged() = 0;
    virtual int GetCurrentCost() const = 0;
    virtual bool CanAfford(int cost) const = 0;
    /// Settles the cost; `requestId` is the reservation the command carries, 0 for none. False: no summon.
    virtual bool TryPay(int cost, bool isLocalPlayer, Callback<void()> onRejected, int& requestId) = 0;
};

} // namespace Morvane::Template
