/*
 * Pins down how an event calls its subscribers and how a callback bound to an object behaves once
 * that object is gone. Listeners write their name and the value they received into one shared
 * list, so a single comparison checks who ran, in which order and how often. The rules matter most
 * when a listener changes the subscriptions, destroys another listener or throws in the middle of
 * a raise.
 */
#include "game/core/events/ChannelEvent.h"

#include "engine/base/Object.h"
#include "game/core/patterns/Callback.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Shared by the listeners of a test and emptied in SetUp; entries left from an earlier test would
// break the exact comparisons.
std::vector<std::string> calls;

// Derives from the engine's object type so that a test can destroy a listener while a subscription
// or callback still refers to it.
class Listener final : public Engine::Object {
public:
    explicit Listener(std::string name)
        : name(std::move(name))
    {
    }

    void Handle(const int& value)
    {
        calls.push_back(name + std::to_string(value));
        // The hook runs after the call is recorded, so whatever it changes in the event happens
        // while the raise is still under way.
        if (onCall)
            onCall();
    }
    void Other(const int& value) { calls.push_back(name + "other" + std::to_string(value)); }
    void Fail(const int&) { throw std::runtime_error("listener failed"); }
    int Answer(int value) { return value * 2; }

    std::string name;
    std::function<void()> onCall;
};

class ChannelEventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(ChannelEventTest, ListenersRunInSubscriptionOrderAndDuplicatesRunTwice)
{
    ChannelEvent<int> event;
    event.Raise(1); // nobody listens: nothing happens
    auto a = Engine::New<Listener>("a");
    auto b = Engine::New<Listener>("b");
    event.Subscribe(a.Get(), &Listener::Handle);
    event.Subscribe(b.Get(), &Listener::Handle);
    event.Subscribe(a.Get(), &Listener::Handle);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string> { "a2", "b2", "a2" }));
}

TEST_F(ChannelEventTest, UnsubscribeRemovesTheLastEqualPairOnly)
{
    ChannelEvent<int> event;
    auto a = Engine::New<Listener>("a");
    auto b = Engine::New<Listener>("b");
    event.Subscribe(a.Get(), &Listener::Handle);
    event.Subscribe(b.Get(), &Listener::Handle);
    event.Subscribe(a.Get(), &Listener::Handle);
    event.Subscribe(a.Get(), &Listener::Other);
    // The list is a, b, a, a-other. Removing the last match leaves a, b, a-other; removing the
    // first instead would put b1 ahead of a1.
    event.Unsubscribe(a.Get(), &Listener::Handle);
    event.Unsubscribe(b.Get(), &Listener::Other); // not subscribed: nothing
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string> { "a1", "b1", "aother1" }));
}

TEST_F(ChannelEventTest, ARaiseRunsOverTheListAsItWasWhenItBegan)
{
    ChannelEvent<int> event;
    auto a = Engine::New<Listener>("a");
    auto b = Engine::New<Listener>("b");
    auto c = Engine::New<Listener>("c");
    // a removes b and adds c: b still runs in this raise, c waits for the next.
    a->onCall = [&] {
        event.Unsubscribe(b.Get(), &Listener::Handle);
        // By removing itself, a runs its hook only once; otherwise the second raise would record
        // a2 and subscribe c again.
        event.Unsubscribe(a.Get(), &Listener::Handle);
        event.Subscribe(c.Get(), &Listener::Handle);
    };
    event.Subscribe(a.Get(), &Listener::Handle);
    event.Subscribe(b.Get(), &Listener::Handle);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string> { "a1", "b1", "c2" }));
}

TEST_F(ChannelEventTest, AListenerWhoseOwnerIsDestroyedIsSkipped)
{
    ChannelEvent<int> event;
    auto a = Engine::New<Listener>("a");
    auto b = Engine::New<Listener>("b");
    a->onCall = [&] { b->DestroyImmediate(); };
    event.Subscribe(a.Get(), &Listener::Handle);
    event.Subscribe(b.Get(), &Listener::Handle);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string> { "a1" }));
    // Two were subscribed and nobody unsubscribed b, so the entry of a destroyed owner no longer
    // counts.
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(ChannelEventTest, AFailingListenerEndsTheRaiseAndReachesTheRaiser)
{
    ChannelEvent<int> event;
    auto a = Engine::New<Listener>("a");
    auto b = Engine::New<Listener>("b");
    event.Subscribe(a.Get(), &Listener::Fail);
    event.Subscribe(b.Get(), &Listener::Handle);
    // The exception passes through Raise unchanged, and b, which comes later in the list, is not
    // reached.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ChannelEventTest, CallbacksAreEqualBySameOwnerAndMethodAndSilentOnceTheOwnerIsGone)
{
    auto a = Engine::New<Listener>("a");
    auto b = Engine::New<Listener>("b");
    const Callback<int(int)> answer(a.Get(), &Listener::Answer);
    EXPECT_EQ(answer(4), 8);
    EXPECT_TRUE(answer == Callback<int(int)>(a.Get(), &Listener::Answer));
    EXPECT_FALSE(answer == Callback<int(int)>(b.Get(), &Listener::Answer));
    EXPECT_FALSE(Callback<int(int)>());
    // An empty callback can be called: it does nothing and returns the default value of its result
    // type, here 0.
    EXPECT_EQ(Callback<int(int)>()(4), 0);

    // A function object has no equality of its own, so this form is compared only with itself and
    // with a method callback of the same owner.
    const Callback<int(int)> function(a.Get(), std::function<int(int)>([](int value) { return value + 1; }));
    EXPECT_EQ(function(4), 5);
    EXPECT_TRUE(function == function);
    EXPECT_FALSE(function == answer);

    a->DestroyImmediate();
    EXPECT_FALSE(answer);
    // Had the method still run, the answer would be 8; the 0 shows that a callback does not touch
    // a destroyed owner.
    EXPECT_EQ(answer(4), 0);
    EXPECT_EQ(function(4), 0);
}

} // namespace
} // namespace Morvane::Template
