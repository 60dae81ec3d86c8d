#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string_view>

namespace Morvane::Template {

/// The idle mode's three currencies, and the only way the idle services touch them. Any other currency index is a
/// programming error and throws, as does a negative amount; not enough balance is a result.
class IIdleWallet {
public:
    /// The currency model's own change event: it is raised for every currency of the player, idle or not.
    virtual Engine::Event<int, int64_t>& OnChanged() = 0;
    virtual int64_t Get(int currencyIdx) const = 0;
    virtual bool CanSpend(int currencyIdx, int64_t amount) const = 0;
    virtual bool TrySpend(
        int currencyIdx, int64_t amount, std::string_view reason, std::string_view callerFile = __builtin_FILE())
        = 0;
    virtual void Add(
        int currencyIdx, int64_t amount, std::string_view reason, std::string_view callerFile = __builtin_FILE())
        = 0;
    /// Idle coins and gems to 0; idle points stay.
    virtual void ResetSeasonBalance(std::string_view reason) = 0;

protected:
    ~IIdleWallet() = default;
};

/// Leaves the wallet's change event. At shutdown the player's data can go before the battle, and the wallet's event
/// with it: nothing is left to leave then, and a destructor must not throw.
template <typename Owner, typename Method>
void UnsubscribeWalletChanges(const Engine::Ref<IIdleWallet>& wallet, Owner* owner, Method method) noexcept
{
    try {
        wallet->OnChanged().Unsubscribe(owner, method);
    } catch (const Engine::DeadObjectError&) {
    }
}

} // namespace Morvane::Template
