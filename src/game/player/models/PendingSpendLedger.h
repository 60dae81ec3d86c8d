#pragma once

#include "engine/base/Event.h"
#include "game/battle/rules/economy/EResourceKind.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Morvane::Template {

/// Coins and magic stones reserved by spends that the simulation has not answered yet. The displayed available
/// balance is the held one minus these. Request ids count up from 1 and wrap to 1 after the largest int32.
class PendingSpendLedger final {
public:
    struct Entry {
        EResourceKind Kind = EResourceKind::Coin;
        int64_t Amount = 0;
        std::function<void()> OnUnresolved; // runs when the spend is refused or expires
        float ExpireAt = 0.0f; // real-time seconds since start-up
    };

    int Reserve(EResourceKind kind, int64_t amount, std::function<void()> onUnresolved, float expireAt);
    void AddPending(EResourceKind kind, int64_t delta);
    /// False for an unknown id; otherwise drops the entry and, when refused, runs its callback.
    bool Resolve(int requestId, bool accepted);
    /// Resolves as refused every entry whose expiry is at or before `now`.
    void ExpireStale(float now);
    /// Drops every entry without running a callback.
    void Clear();

    int64_t PendingCoin() const noexcept { return _pendingCoin; }
    int64_t PendingMagicStone() const noexcept { return _pendingMagicStone; }
    int64_t GetPending(EResourceKind kind) const noexcept;
    bool HasPending() const noexcept { return !_entries.empty(); }

    Engine::Event<EResourceKind> OnPendingChanged;

private:
    int64_t& Total(EResourceKind kind) noexcept;

    std::map<int, Entry> _entries;
    std::vector<int> _expiredBuffer;
    int _nextRequestId = 0;
    int64_t _pendingCoin = 0;
    int64_t _pendingMagicStone = 0;
};

} // namespace Morvane::Template
