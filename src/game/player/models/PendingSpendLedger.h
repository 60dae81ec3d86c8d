#pragma once

#include "engine/base/Event.h"
#include "game/battle/rules/economy/EResourceKind.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Morvane::Template {

/// Spends of coins or magic stones reserved until the simulation confirms or refuses them, so that the HUD shows and
/// checks what is left meanwhile.
class PendingSpendLedger final {
public:
    struct Entry {
        EResourceKind Kind = EResourceKind::Coin;
        int64_t Amount = 0;
        std::function<void()> OnUnresolved; // runs when refused or expired
        float ExpireAt = 0; // real seconds since start-up
    };

    /// A new request id: the previous one + 1, and 1 again after the largest signed 32-bit value.
    int Reserve(EResourceKind kind, int64_t amount, std::function<void()> onUnresolved, float expireAt);
    void AddPending(EResourceKind kind, int64_t delta);
    /// False for an unknown id; a refusal runs the entry's callback.
    bool Resolve(int requestId, bool accepted);
    /// Resolves as refused every entry due at or before `now`.
    void ExpireStale(float now);
    /// Drops every entry without running a callback.
    void Clear();

    int64_t PendingCoin() const noexcept { return _pendingCoin; }
    int64_t PendingMagicStone() const noexcept { return _pendingMagicStone; }
    int64_t GetPending(EResourceKind kind) const noexcept
    {
        return kind == EResourceKind::Coin ? _pendingCoin : _pendingMagicStone;
    }
    bool HasPending() const noexcept { return !_entries.empty(); }

    Engine::Event<EResourceKind> OnPendingChanged;

private:
    int64_t& Total(EResourceKind kind) noexcept
    {
        return kind == EResourceKind::Coin ? _pendingCoin : _pendingMagicStone;
    }

    std::map<int, Entry> _entries;
    std::vector<int> _expiredBuffer;
    int _nextRequestId = 0;
    int64_t _pendingCoin = 0;
    int64_t _pendingMagicStone = 0;
};

} // namespace Morvane::Template
