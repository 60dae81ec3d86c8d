/*
 * Checks what an Event does when its list of subscribers changes under it: handlers that
 * subscribe, unsubscribe, raise again, throw, or free their owner or the event itself. Listeners
 * append to a shared log, so the order and number of calls can be compared as text. The included
 * counter replaces the global allocator, which lets the last test show that raising allocates
 * nothing.
 */
#include "engine/base/Event.h"

#include "engine/base/AllocationCounter.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace {

using namespace Engine;
using Engine::Testing::BaseFixture;

// A subscriber whose handlers write its name, a letter and the value to the log, as in "a.A1",
// before doing anything to the event. The log and event are plain pointers that must outlive it;
// `other` and `owner` are filled in just by the tests that need them.
struct Listener final : Object {
    Listener(std::string name, std::vector<std::string>* log)
        : name(std::move(name))
        , log(log)
    {
    }

    void HandleA(int value) { log->push_back(name + ".A" + std::to_string(value)); }
    void HandleB(int value) { log->push_back(name + ".B" + std::to_string(value)); }
    void HandleAndUnsubscribe(int value)
    {
        HandleA(value);
        event->Unsubscribe(this, &Listener::HandleAndUnsubscribe);
        if (other)
            event->Unsubscribe(other.Get(), &Listener::HandleA);
    }
    void HandleAndSubscribe(int value)
    {
        HandleA(value);
        event->Subscribe(this, &Listener::HandleB);
    }
    void HandleAndDestroySelf(int value)
    {
        HandleA(value);
        DestroyImmediate();
        owner.Reset(); // the last owner goes while the handler runs
        // Reads members after the last owner has gone, which works only if Raise keeps the
        // listener's memory alive until the handler returns.
        log->push_back(IsDestroyed() ? "still here, destroyed" : "alive");
    }
    void HandleAndRaiseAgain(int value)
    {
        HandleA(value);
        // Ends the recursion: a raise with 0 leads to 1 and 2, and 2 raises no more.
        if (value < 2)
            event->Raise(value + 1);
    }

    std::string name;
    std::vector<std::string>* log;
    Event<int>* event = nullptr;
    Ref<Listener> other;
    Owned<Listener> owner;
};

// Owns the log and the event afresh for each test, and Make ties every listener to both.
class EventRaise : public BaseFixture {
protected:
    Owned<Listener> Make(const std::string& name)
    {
        Owned<Listener> listener = New<Listener>(name, &log);
        listener->event = &event;
        return listener;
    }
    std::vector<std::string> log;
    Event<int> event;
};

TEST_F(EventRaise, DuplicatesAreAllowedAndUnsubscribeRemovesTheLastEqualPair)
{
    auto a = Make("a");
    auto b = Make("b");
    event.Subscribe(a.Get(), &Listener::HandleA);
    event.Subscribe(b.Get(), &Listener::HandleA);
    event.Subscribe(a.Get(), &Listener::HandleA);
    event.Subscribe(a.Get(), &Listener::HandleB);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string> { "a.A1", "b.A1", "a.A1", "a.B1" }));

    log.clear();
    // Takes away a's second HandleA and leaves its first, so a is still called before b.
    event.Unsubscribe(a.Get(), &Listener::HandleA);
    event.Unsubscribe(b.Get(), &Listener::HandleB); // never subscribed: nothing happens
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string> { "a.A2", "b.A2", "a.B2" }));
    EXPECT_EQ(event.Count(), 3u);

    event.UnsubscribeAll(a.Get());
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventRaise, OwnersAreHeldWeakly)
{
    auto a = Make("a");
    auto b = Make("b");
    event.Subscribe(a.Get(), &Listener::HandleA);
    event.Subscribe(b.Get(), &Listener::HandleA);
    a.Reset();
    b->DestroyImmediate();
    event.Raise(1);
    EXPECT_TRUE(log.empty());
    // One owner was freed and the other destroyed while still held; neither is called, and neither
    // is counted after the raise.
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventRaise, RaiseWalksTheListAsItStoodWhenItBegan)
{
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    // Lets a's handler unsubscribe c, which stands after a in the list and has not been reached
    // yet.
    a->other = c;
    event.Subscribe(b.Get(), &Listener::HandleAndSubscribe);
    event.Subscribe(a.Get(), &Listener::HandleAndUnsubscribe);
    event.Subscribe(c.Get(), &Listener::HandleA);
    event.Raise(1);
    // b's new subscription waits for the next raise; c, removed by a during the raise, is skipped.
    EXPECT_EQ(log, (std::vector<std::string> { "b.A1", "a.A1" }));

    log.clear();
    event.Raise(2);
    // b's handler subscribes HandleB once more during this raise, yet "b.B2" appears once: it
    // comes from the subscription made in the first raise.
    EXPECT_EQ(log, (std::vector<std::string> { "b.A2", "b.B2" }));
}

TEST_F(EventRaise, HandlerMayDestroyAndFreeItsOwner)
{
    auto a = Make("a");
    auto b = Make("b");
    // Taken before the move below, which leaves `a` empty.
    Ref<Listener> aRef = a;
    Listener* raw = a.Get();
    // Makes the listener its own sole owner, so that its handler can drop the last ownership from
    // within.
    raw->owner = std::move(a);
    event.Subscribe(aRef.Get(), &Listener::HandleAndDestroySelf);
    event.Subscribe(b.Get(), &Listener::HandleA);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string> { "a.A1", "still here, destroyed", "b.A1" }));
    EXPECT_FALSE(aRef);
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventRaise, HandlerMayFreeTheEvent)
{
    struct Channel final : Object {
        Event<int> changed;
    };
    struct Closer final : Object {
        Owned<Channel> channel;
        int calls = 0;
        // For `first` this frees the channel, and the event with it, while Raise is still walking
        // that event's list.
        void HandleChanged(int) { ++calls, channel.Reset(); }
    };
    Owned<Closer> first = New<Closer>();
    Owned<Closer> second = New<Closer>();
    first->channel = New<Channel>();
    first->channel->changed.Subscribe(first.Get(), &Closer::HandleChanged);
    first->channel->changed.Subscribe(second.Get(), &Closer::HandleChanged);
    first->channel->changed.Raise(1);
    EXPECT_EQ(first->calls, 1);
    // Once the event is gone the raise stops, so the second subscriber is not called although it
    // is still alive.
    EXPECT_EQ(second->calls, 0);
}

TEST_F(EventRaise, NestedRaisesAndThrowingHandlersLeaveTheListSound)
{
    auto a = Make("a");
    auto b = Make("b");
    event.Subscribe(a.Get(), &Listener::HandleAndRaiseAgain);
    event.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string> { "a.A0", "a.A1", "a.A2" }));

    struct Thrower final : Object {
        void HandleA(int) { throw std::runtime_error("boom"); }
    };
    Owned<Thrower> thrower = New<Thrower>();
    event.Subscribe(thrower.Get(), &Thrower::HandleA);
    // The exception passes through Raise to the caller. What follows shows that the list still
    // accepts a removal and a fresh raise.
    EXPECT_THROW(event.Raise(5), std::runtime_error);
    event.Unsubscribe(thrower.Get(), &Thrower::HandleA);
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string> { "a.A2" }));
}

TEST_F(EventRaise, RaisingAllocatesNothing)
{
    std::vector<Owned<Listener>> listeners;
    for (int i = 0; i < 8; ++i) {
        listeners.push_back(Make("l"));
        event.Subscribe(listeners.back().Get(), &Listener::HandleA);
    }
    // Room for the 32 entries to come; otherwise the log's own growth would be counted as
    // allocations.
    log.reserve(64);
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 4; ++i)
        event.Raise(1); // "l.A1" fits the small-string buffer
    EXPECT_EQ(Engine::Testing::AllocationCount(), before);
    EXPECT_EQ(log.size(), 32u);
}

} // namespace
