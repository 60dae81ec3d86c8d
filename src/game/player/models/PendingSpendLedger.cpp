/*
 * Holds amounts that are spent on screen but not yet settled, as entries by request id plus a
 * running total for each resource kind. Reserving adds to the total, and resolving takes the same
 * amount off again, whether accepted or refused. Expiry is a refusal driven by time.
 */
#include "game/player/models/PendingSpendLedger.h"

#include <limits>

namespace Morvane::Template {

int PendingSpendLedger::Reserve(EResourceKind kind, int64_t amount, std::function<void()> onUnresolved, float expireAt)
{
    _nextRequestId = _nextRequestId == std::numeric_limits<int>::max() ? 1 : _nextRequestId + 1;
    const int requestId = _nextRequestId;
    _entries[requestId] = Entry { kind, amount, std::move(onUnresolved), expireAt };
    Total(kind) += amount;
    OnPendingChanged.Raise(kind);
    return requestId;
}

void PendingSpendLedger::AddPending(EResourceKind kind, int64_t delta)
{
    // Changes the total without an entry, so it never expires and HasPending does not see it; the
    // caller takes it back with the opposite delta.
    Total(kind) += delta;
    OnPendingChanged.Raise(kind);
}

bool PendingSpendLedger::Resolve(int requestId, bool accepted)
{
    const auto found = _entries.find(requestId);
    if (found == _entries.end())
        return false;
    // Moved out and erased before any handler runs, so a callback that resolves the same id gets
    // false and the amount is not taken off twice.
    Entry entry = std::move(found->second);
    _entries.erase(found);
    Total(entry.Kind) -= entry.Amount;
    OnPendingChanged.Raise(entry.Kind);
    if (!accepted && entry.OnUnresolved)
        entry.OnUnresolved();
    return true;
}

void PendingSpendLedger::ExpireStale(float now)
{
    // Collected first: a callback may reserve or resolve and change the entries.
    _expiredBuffer.clear();
    for (const auto& [requestId, entry] : _entries)
        if (entry.ExpireAt <= now)
            _expiredBuffer.push_back(requestId);
    // The loop runs over its own copy because a callback may call this method again and refill the
    // buffer. An id settled in the meantime just returns false.
    const std::vector<int> expired = _expiredBuffer;
    for (const int requestId : expired)
        Resolve(requestId, false);
}

void PendingSpendLedger::Clear()
{
    _entries.clear();
    // Noted before the totals are zeroed, so only a kind that had something pending is announced,
    // and handlers find both totals at 0.
    const bool hadCoin = _pendingCoin != 0;
    const bool hadMagicStone = _pendingMagicStone != 0;
    _pendingCoin = 0;
    _pendingMagicStone = 0;
    if (hadCoin)
        OnPendingChanged.Raise(EResourceKind::Coin);
    if (hadMagicStone)
        OnPendingChanged.Raise(EResourceKind::MagicStone);
}

} // namespace Morvane::Template
