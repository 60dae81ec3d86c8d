#include "BoardFixture.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/FrameEvents.h"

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

} // namespace
