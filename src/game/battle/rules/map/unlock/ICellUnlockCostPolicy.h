#pragma once

#include "game/battle/rules/economy/CostStateListeners.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>

namespace Morvane::Template {

/// How a cell unlock is priced and paid: magic stone taken by the simulation, or the idle wallet on the client.
class ICellUnlockCostPolicy {
public:
    virtual ~ICellUnlockCostPolicy() = default;
    /// Raised when the cost or what pays it changes; the policy listens to its source only while subscribed to.
    virtual CostStateListeners& OnCostStateChanged() = 0;
    virtual int64_t GetCost(int round) const = 0;
    virtual int GetSuccessPercent(int round) const = 0;
    virtual bool CanAfford(int64_t cost) const = 0;
    /// Settles the price of the cell's unlock; `simMagicStoneCost` is what the command asks the simulation to take.
    virtual bool TryPay(int cellIndex, int round, int64_t& simMagicStoneCost) = 0;
    /// The request was answered as paid (success, failed roll or duplicate).
    virtual void Confirm(int cellIndex) = 0;
    /// The request was refused: whatever was paid on the client comes back.
    virtual void Refund(int cellIndex) = 0;
};

} // namespace Morvane::Template
