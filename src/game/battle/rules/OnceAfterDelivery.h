#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/EventDispatcher.h"

namespace Morvane::Template {

/// Work of the view that only the last of a tick's changes needs: a tick that pays for several kills changes the coins
/// several times while its events are handed out, and its hits on one enemy arrive one after another, yet a counter,
/// an hp bar or a button shows only what the last change makes of it. During a delivery the owner's method runs once,
/// after the delivery, however often it was asked for; outside one it runs at once. The owner keeps one as a member
/// and calls `Cancel` where the waiting run would no longer be wanted.
class OnceAfterDelivery {
public:
    /// Runs `Run` on the owner at once, or once after the delivery under way.
    template <class Owner, void (Owner::*Run)()> void Request(Owner& owner)
    {
        if (!Defer<Owner, Run>(owner))
            (owner.*Run)();
    }

    /// During a delivery, asks for `Run` on the owner once it ends and returns true; outside one, returns false and
    /// leaves the work to the caller.
    template <class Owner, void (Owner::*Run)()> bool Defer(Owner& owner)
    {
        Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
        if (!events.IsDelivering())
            return false;
        if (_pending)
            return true;
        _pending = true;
        // The object holds this one, so a live object means a live `OnceAfterDelivery`.
        events.AfterDelivery([live = Engine::Ref<Owner>(&owner), self = this] {
            Owner* target = live.TryGet();
            if (!target || !self->_pending)
                return;
            self->_pending = false;
            (target->*Run)();
        });
        return true;
    }

    /// Drops a run that waits for the end of the delivery under way.
    void Cancel() noexcept { _pending = false; }

private:
    bool _pending = false;
};

} // namespace Morvane::Template
