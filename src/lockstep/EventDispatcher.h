#pragma once

#include "lockstep/EventSink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Lockstep {

class EventDispatcher;

/// Keeps one event handler subscribed; disposing it, or destroying it, unsubscribes. Safe to dispose from inside
/// the handler and after the dispatcher is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose();
    bool IsActive() const;

private:
    friend class EventDispatcher;
    struct Handlers;
    Subscription(std::weak_ptr<Handlers> handlers, int32_t type, uint64_t id)
        : _handlers(std::move(handlers))
        , _type(type)
        , _id(id)
    {
    }

    std::weak_ptr<Handlers> _handlers;
    int32_t _type = 0;
    uint64_t _id = 0;
};

/// Hands simulation events to the presentation by type. Subscriptions can be made before any session exists;
/// handlers run in subscription order, may send commands, read frames and (un)subscribe while being called.
class EventDispatcher {
public:
    EventDispatcher();

    template <SimulationEvent T> [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler)
    {
        return Add(
            T::EventId, [handler = std::move(handler)](const void* data) { handler(*static_cast<const T*>(data)); });
    }

    void Dispatch(int32_t type, const void* data);
    /// Every event of the sink in raise order, as one delivery.
    void DispatchAll(const EventSink& events);

    /// Runs `action` once the delivery under way has handed out all its events, after its last handler, in the
    /// order the actions were queued; at once when no delivery is under way. A view that several events of one tick
    /// change can so show the result once. Should a handler throw, the queued actions wait for the next delivery.
    void AfterDelivery(std::function<void()> action);
    /// Whether a delivery (of a tick's events, or `DispatchAll`) is handing out events now.
    bool IsDelivering() const;

    /// Marks one delivery from its construction to its destruction; nested ones count as part of the outer one.
    class DeliveryScope {
    public:
        explicit DeliveryScope(EventDispatcher& dispatcher);
        ~DeliveryScope() noexcept(false);
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        std::shared_ptr<Subscription::Handlers> _handlers;
        int _exceptions;
    };

private:
    Subscription Add(int32_t type, std::function<void(const void*)> handler);
    std::shared_ptr<Subscription::Handlers> _handlers;
};

/// Delivers each event of a tick once: unsynced events as soon as a predicted tick raises them, everything else
/// when the tick is verified, skipping unsynced raises that were already shown from a prediction of that tick.
class EventDelivery {
public:
    void DeliverPredicted(int32_t tick, const EventSink& events, EventDispatcher& dispatcher);
    void DeliverVerified(int32_t tick, const EventSink& events, EventDispatcher& dispatcher);
    void Clear() { _shown.clear(); }

private:
    bool WasShown(int32_t tick, uint64_t key) const;
    std::vector<std::pair<int32_t, uint64_t>> _shown;
};

} // namespace Lockstep
