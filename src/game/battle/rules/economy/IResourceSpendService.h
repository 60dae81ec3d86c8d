#pragma once

#include "game/battle/rules/economy/EResourceKind.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>

namespace Morvane::Template {

/// Optimistic spending of in-battle coins and magic stones: the amount is reserved at once, the simulation takes
/// or refuses it, and a refusal or a missing answer runs the undo callback. A scene service of the battle.
class IResourceSpendService {
public:
    /// A spend that sends its own command. False, with a toast, when the available amount does not cover it; an
    /// amount of 0 or less is free.
    virtual bool TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected) = 0;
    /// A reservation only: the caller's own command carries the request id and the simulation charges it.
    virtual int Reserve(EResourceKind kind, int64_t amount, Callback<void()> onRejected) = 0;

protected:
    ~IResourceSpendService() = default;
};

} // namespace Morvane::Template
