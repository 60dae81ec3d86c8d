#pragma once

#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <map>

namespace Morvane::Template {

class BotInventory;

/// Undoes the bot's optimistic bookkeeping when the simulation rejects a summon the bot paid for.
class BotSummonSpendTracker final {
public:
    struct PendingSummon {
        int SpellIndex = 0;
        int64_t Cost = 0;
    };

    /// Subscribes to the simulation's spend resolutions; the inventory is not owned and must outlive the tracker.
    BotSummonSpendTracker(BotInventory& inventory, int slot);
    ~BotSummonSpendTracker() { Dispose(); }
    BotSummonSpendTracker(const BotSummonSpendTracker&) = delete;
    BotSummonSpendTracker& operator=(const BotSummonSpendTracker&) = delete;

    /// The request id to send with the summon; ids wrap to 1 after the largest int and never reach 0.
    int Register(int spellIndex, int64_t cost);
    void Dispose();
    bool IsPending(int requestId) const { return _pending.count(requestId) > 0; }

private:
    void HandleResolved(int32_t slotIndex, int32_t requestId, bool accepted);

    BotInventory& _inventory;
    int _slot;
    std::map<int, PendingSummon> _pending;
    Lockstep::Subscription _subscription;
    int _nextRequestId = 0;
};

} // namespace Morvane::Template
