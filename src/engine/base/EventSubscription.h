#pragma once

namespace Engine {

/// Subscribes when `subscribed`, else unsubscribes, on any event that takes (owner, method) pairs: one list of pairs
/// serves a component's enable and its disable, so the two cannot drift apart.
template <typename Source, typename Owner, typename Method>
    requires requires(Source& event, Owner* owner, Method method) {
        event.Subscribe(owner, method);
        event.Unsubscribe(owner, method);
    }
void SetSubscribed(Source& event, bool subscribed, Owner* owner, Method method)
{
    if (subscribed)
        event.Subscribe(owner, method);
    else
        event.Unsubscribe(owner, method);
}

} // namespace Engine
