#include "BoardFixture.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/FrameEvents.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Delivery = BoardFixture;

TEST_F(Delivery, AHitShownFromAPredictionIsNotShownAgainWhenItsTickIsVerified)
{
    Lockstep::EventDispatcher dispatcher;
    int damaged = 0;
    int coins = 0;
    auto a = dispatcher.Subscribe<EventEnemyDamagedEvent>([&](const EventEnemyDamagedEvent&) { ++damaged; });
    auto b = dispatcher.Subscribe<EventPlayerCoinChanged>([&](const EventPlayerCoinChanged&) { ++coins; });
    Lockstep::EventDelivery delivery;
    const auto raise = [&](bool predicted) {
        Lockstep::EventSink sink;
        frame->EndTick();
        frame->BeginTick(noInput.Commands, &sink, predicted);
        FrameEvents events(*frame);
        // Two equal hits in one tick, with padding inside the record, and a synced coin change.
        events.EnemyDamagedEvent({ 3, 1 }, Fixed::One(), true, {}, 0, Fixed::Half());
        events.EnemyDamagedEvent({ 3, 1 }, Fixed::One(), true, {}, 0, Fixed::Half());
        events.PlayerCoinChanged(0, 5, 1, 0);
        if (predicted)
            delivery.DeliverPredicted(40, sink, dispatcher);
        else
            delivery.DeliverVerified(40, sink, dispatcher);
    };
    raise(true);
    EXPECT_EQ(damaged, 2) << "shown at once, both";
    EXPECT_EQ(coins, 0) << "a synced event waits for the verified tick";
    raise(true);
    raise(false);
    EXPECT_EQ(damaged, 2) << "neither a re-simulation nor the verification repeats them";
    EXPECT_EQ(coins, 1);
}

TEST_F(Delivery, WorkQueuedDuringADeliveryRunsOnceAfterItsLastEventAndAtOnceOutsideOne)
{
    Lockstep::EventDispatcher dispatcher;
    std::vector<std::string> log;
    auto a = dispatcher.Subscribe<EventEnemyDamagedEvent>([&](const EventEnemyDamagedEvent& e) {
        log.push_back("hit " + std::to_string(e.CurrentHp.FloorToInt()));
        EXPECT_TRUE(dispatcher.IsDelivering());
        if (log.size() == 1)
            dispatcher.AfterDelivery([&] {
                log.push_back("after");
                EXPECT_FALSE(dispatcher.IsDelivering());
                dispatcher.AfterDelivery([&] { log.push_back("nested"); });
            });
    });
    Lockstep::EventDelivery delivery;
    Lockstep::EventSink sink;
    frame->EndTick();
    frame->BeginTick(noInput.Commands, &sink, false);
    FrameEvents events(*frame);
    events.EnemyDamagedEvent({ 3, 1 }, Fixed::One(), true, {}, 0, Fixed::FromInt(9));
    events.EnemyDamagedEvent({ 3, 1 }, Fixed::One(), true, {}, 0, Fixed::FromInt(8));
    delivery.DeliverVerified(40, sink, dispatcher);
    EXPECT_EQ(log, (std::vector<std::string> { "hit 9", "hit 8", "after", "nested" }));
    EXPECT_FALSE(dispatcher.IsDelivering());

    log.clear();
    dispatcher.AfterDelivery([&] { log.push_back("now"); });
    EXPECT_EQ(log, (std::vector<std::string> { "now" }));

    // A handler that throws ends the delivery; what was queued waits for the next one.
    log.clear();
    auto b = dispatcher.Subscribe<EventEnemyDamagedEvent>([&](const EventEnemyDamagedEvent&) {
        dispatcher.AfterDelivery([&] { log.push_back("late"); });
        throw std::runtime_error("handler");
    });
    EXPECT_THROW(dispatcher.DispatchAll(sink), std::runtime_error);
    EXPECT_FALSE(dispatcher.IsDelivering());
    EXPECT_EQ(log, (std::vector<std::string> { "hit 9" }));
    b.Dispose();
    dispatcher.DispatchAll(sink);
    EXPECT_EQ(log, (std::vector<std::string> { "hit 9", "hit 9", "hit 8", "after", "nested", "late" }));
}

} // namespace
