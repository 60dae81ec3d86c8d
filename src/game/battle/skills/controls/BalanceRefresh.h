#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/EventDispatcher.h"

namespace Morvane::Template {

/// A skill button's refresh on a change of the coin or magic stone balance. A tick that pays for several kills changes
/// the coins several times while its events are handed out, and a button shows only what the last balance makes of
/// it: it refreshes once they are all in, with the balance it then finds. Outside a delivery it refreshes at once.
/// The owner keeps one as a member and calls `Cancel` where it stops listening to the balance.
class BalanceRefresh {
public:
    template <class Owner, void (Owner::*Refresh)()>
    void Request(Owner& owner)
    {
        Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
        if (!events.IsDelivering()) {
            (owner.*Refresh)();
            return;
        }
        if (_pending)
            return;
        _pending = true;
        // The object holds this one, so a live object means a live `BalanceRefresh`.
        events.AfterDelivery([live = Engine::Ref<Owner>(&owner), self = this] {
            Owner* target = live.TryGet();
            if (!target || !self->_pending)
                return;
            self->_pending = false;
            (target->*Refresh)();
        });
    }

    /// Drops a refresh that waits for the end of the delivery under way.
    void Cancel() noexcept { _pending = false; }

private:
    bool _pending = false;
};

} // namespace Morvane::Template
