/*
 * Routes events to handlers by type number and decides when a tick's events reach them.
 * Subscriptions hold weak references to the handler lists the dispatcher shares, so either side
 * can go first. Counters beside those lists track the dispatches and deliveries under way: removed
 * handlers are erased once no dispatch runs, and queued actions run when the outermost delivery
 * scope closes. The predicted and verified paths share a record of shown keys, so a tick's
 * predicted delivery has to come before its verified one.
 */
#include "lockstep/EventDispatcher.h"

#include <algorithm>
#include <exception>

namespace Lockstep {

struct Subscription::Handlers {
    struct Entry {
        uint64_t Id;
        std::function<void(const void*)> Handler;
    };
    std::vector<std::vector<std::shared_ptr<Entry>>> ByType;
    uint64_t NextId = 1;
    int32_t Dispatching = 0;
    bool HasRemoved = false;
    int32_t Delivering = 0;
    std::vector<std::function<void()>> AfterDelivery;

    void Remove(int32_t type, uint64_t id)
    {
        if (type < 0 || size_t(type) >= ByType.size())
            return;
        for (auto& entry : ByType[size_t(type)])
            if (entry->Id == id) {
                // Id 0 marks a removed entry, which is free for this because NextId starts at 1. A
                // running dispatch skips it from here on.
                entry->Id = 0;
                HasRemoved = true;
            }
        // Compacting while a dispatch runs would shift the indexes it walks and could destroy the
        // handler being called, so the outermost dispatch does it at its end.
        if (Dispatching == 0)
            Compact();
    }
    void Compact()
    {
        if (!HasRemoved)
            return;
        for (auto& list : ByType)
            std::erase_if(list, [](const auto& entry) { return entry->Id == 0; });
        HasRemoved = false;
    }
};

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // The subscription held so far is removed first; otherwise its handler would stay
        // registered with nothing left to remove it.
        Dispose();
        _handlers = std::move(other._handlers);
        _type = other._type;
        _id = other._id;
        other._handlers.reset();
        other._id = 0;
    }
    return *this;
}

void Subscription::Dispose()
{
    if (auto handlers = _handlers.lock())
        handlers->Remove(_type, _id);
    _handlers.reset();
    _id = 0;
}

bool Subscription::IsActive() const
{
    auto handlers = _handlers.lock();
    if (!handlers || _type < 0 || size_t(_type) >= handlers->ByType.size())
        return false;
    for (const auto& entry : handlers->ByType[size_t(_type)])
        if (entry->Id == _id)
            return true;
    return false;
}

EventDispatcher::EventDispatcher()
    : _handlers(std::make_shared<Subscription::Handlers>())
{
}

Subscription EventDispatcher::Add(int32_t type, std::function<void(const void*)> handler)
{
    // A negative type gets an empty subscription, which is inactive and harmless to dispose.
    if (type < 0)
        return {};
    if (size_t(type) >= _handlers->ByType.size())
        _handlers->ByType.resize(size_t(type) + 1);
    const uint64_t id = _handlers->NextId++;
    _handlers->ByType[size_t(type)].push_back(
        std::make_shared<Subscription::Handlers::Entry>(Subscription::Handlers::Entry { id, std::move(handler) }));
    return Subscription(_handlers, type, id);
}

void EventDispatcher::Dispatch(int32_t type, const void* data)
{
    if (type < 0 || size_t(type) >= _handlers->ByType.size())
        return;
    // Keep the handlers alive even if the dispatcher goes away inside a handler.
    const auto handlers = _handlers;
    ++handlers->Dispatching;
    // Handlers added during this dispatch wait for the next event; removed ones are skipped.
    const size_t count = handlers->ByType[size_t(type)].size();
    for (size_t i = 0; i < count; ++i) {
        // The list is read again for each entry, as a handler that subscribes may move it. The entry itself stays
        // where it is until the outermost dispatch ends: a removal only marks it, and the list is compacted after.
        const Subscription::Handlers::Entry* entry = handlers->ByType[size_t(type)][i].get();
        if (entry->Id != 0)
            entry->Handler(data);
    }
    if (--handlers->Dispatching == 0)
        handlers->Compact();
}

void EventDispatcher::DispatchAll(const EventSink& events)
{
    const DeliveryScope delivery(*this);
    for (size_t i = 0; i < events.Count(); ++i)
        Dispatch(events.TypeAt(i), events.DataAt(i));
}

void EventDispatcher::AfterDelivery(std::function<void()> action)
{
    if (!action)
        return;
    if (_handlers->Delivering == 0) {
        action();
        return;
    }
    _handlers->AfterDelivery.push_back(std::move(action));
}

bool EventDispatcher::IsDelivering() const
{
    return _handlers->Delivering > 0;
}

EventDispatcher::DeliveryScope::DeliveryScope(EventDispatcher& dispatcher)
    : _handlers(dispatcher._handlers)
    , _exceptions(std::uncaught_exceptions())
{
    ++_handlers->Delivering;
}

EventDispatcher::DeliveryScope::~DeliveryScope() noexcept(false)
{
    // Actions run only when the outermost scope closes, and not while an exception unwinds through
    // it. The count is compared with the one at construction, not with zero, so a scope opened
    // during an unrelated unwinding (1 then, 1 now) still runs its actions.
    if (--_handlers->Delivering > 0 || std::uncaught_exceptions() > _exceptions)
        return;
    // The delivery is over: an action that queues another runs it at once. One that throws leaves those after it
    // queued for the next delivery.
    std::vector<std::function<void()>> actions = std::move(_handlers->AfterDelivery);
    // The queue is emptied before anything runs, so a delivery started by an action cannot run the
    // remaining ones a second time.
    _handlers->AfterDelivery.clear();
    for (size_t i = 0; i < actions.size(); ++i) {
        try {
            actions[i]();
        } catch (...) {
            // If the second of four actions throws, the third and fourth go back to the front of
            // the queue; the one that threw is dropped.
            _handlers->AfterDelivery.insert(_handlers->AfterDelivery.begin(),
                std::make_move_iterator(actions.begin() + std::ptrdiff_t(i) + 1),
                std::make_move_iterator(actions.end()));
            throw;
        }
    }
}

bool EventDelivery::WasShown(int32_t tick, uint64_t key) const
{
    return std::find(_shown.begin(), _shown.end(), std::pair { tick, key }) != _shown.end();
}

void EventDelivery::DeliverPredicted(int32_t tick, const EventSink& events, EventDispatcher& dispatcher)
{
    const EventDispatcher::DeliveryScope delivery(dispatcher);
    for (size_t i = 0; i < events.Count(); ++i) {
        if (events.SyncedAt(i))
            continue;
        const uint64_t key = events.KeyAt(i);
        if (WasShown(tick, key))
            continue;
        // Recorded before the handlers run, so an event whose handler throws still counts as
        // shown.
        _shown.emplace_back(tick, key);
        dispatcher.Dispatch(events.TypeAt(i), events.DataAt(i));
    }
}

void EventDelivery::DeliverVerified(int32_t tick, const EventSink& events, EventDispatcher& dispatcher)
{
    const EventDispatcher::DeliveryScope delivery(dispatcher);
    // Without a prediction shown for this tick, no keys need computing, which spares hashing the
    // earlier events for each one.
    const bool anyShown = std::any_of(_shown.begin(), _shown.end(), [tick](const auto& e) { return e.first == tick; });
    for (size_t i = 0; i < events.Count(); ++i) {
        if (anyShown && !events.SyncedAt(i) && WasShown(tick, events.KeyAt(i)))
            continue;
        dispatcher.Dispatch(events.TypeAt(i), events.DataAt(i));
    }
    // Verifying tick 10 forgets the keys of ticks 9 and 10 but keeps those of 11, so ticks must be
    // verified in ascending order.
    std::erase_if(_shown, [tick](const auto& e) { return e.first <= tick; });
}

} // namespace Lockstep
