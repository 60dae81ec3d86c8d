/*
 * Remembers each summon the bot has already booked until the simulation resolves its spend
 * request. Register hands out the id that the resolution event later carries back; acceptance just
 * drops the entry, while rejection returns the coins and takes the spell away.
 */
#include "game/battle/bots/BotSummonSpendTracker.h"

#include "game/battle/bots/BotInventory.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "simulation/events/SimulationEvents.h"

#include <limits>

namespace Morvane::Template {

BotSummonSpendTracker::BotSummonSpendTracker(BotInventory& inventory, int slot)
    : _inventory(inventory)
    , _slot(slot)
{
    // The handler captures this, so the subscription must end before the tracker does; the
    // destructor sees to that through Dispose.
    _subscription = QuantumViewFrame::Events().Subscribe<EventResourceSpendResolved>(
        [this](const EventResourceSpendResolved& e) { HandleResolved(e.SlotIndex, e.RequestId, e.Accepted != 0); });
}

int BotSummonSpendTracker::Register(int spellIndex, int64_t cost)
{
    _nextRequestId = _nextRequestId == std::numeric_limits<int>::max() ? 1 : _nextRequestId + 1;
    _pending[_nextRequestId] = { spellIndex, cost };
    return _nextRequestId;
}

void BotSummonSpendTracker::Dispose()
{
    _subscription.Dispose();
    _pending.clear();
}

void BotSummonSpendTracker::HandleResolved(int32_t slotIndex, int32_t requestId, bool accepted)
{
    // Id 0 is never handed out by Register, so such an event cannot belong to a summon tracked
    // here.
    if (requestId == 0 || slotIndex != _slot)
        return;
    const auto found = _pending.find(requestId);
    if (found == _pending.end())
        return;
    const PendingSummon summon = found->second;
    // Erased before the outcome is handled, so a repeated event for the same id finds nothing and
    // cannot refund twice.
    _pending.erase(found);
    if (accepted)
        return;
    _inventory.EarnCoin(summon.Cost);
    _inventory.RemoveSpell(summon.SpellIndex, 1);
}

} // namespace Morvane::Template
