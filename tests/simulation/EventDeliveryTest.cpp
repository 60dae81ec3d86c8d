/*
 * Checks how raised events reach their subscribers. FrameEvents writes records into a sink,
 * EventDelivery passes a sink on for a predicted or a verified tick and holds back what was
 * already shown, and the dispatcher calls the handlers. Records are matched by their bytes, so
 * padding has to be equal as well. Work put off with AfterDelivery waits for the end of a running
 * delivery.
 */
#include "BoardFixture.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/FrameEvents.h"

#include <cstddef>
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
    // Raises the same events again into a fresh sink. The tick number stays 40, which lets the
    // delivery match them with those of an earlier pass. The tick left open before is ended first
    // so that this one can begin.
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
    // Two equal hits were shown and two are matched, so neither further pass shows a third.
    raise(true);
    raise(false);
    EXPECT_EQ(damaged, 2) << "neither a re-simulation nor the verification repeats them";
    EXPECT_EQ(coins, 1);
}

TEST_F(Delivery, ARaiserFillsItsEventsFieldsInTheirOrderAndLeavesItsPaddingZero)
{
    Lockstep::EventSink sink;
    frame->EndTick();
    frame->BeginTick(noInput.Commands, &sink, false);
    FrameEvents events(*frame);
    // The values all differ, so two swapped fields would fail a check below.
    events.DebuffAppliedEvent({ 3, 1 }, 2, 7, Fixed::FromInt(4), Fixed::FromRaw(5), Fixed::FromRaw(-6), 8, 9);
    events.CellUnlockResultEvent(1, 12, 3);
    ASSERT_EQ(sink.Count(), 2u);

    const auto* debuff = sink.As<EventDebuffAppliedEvent>(0);
    ASSERT_NE(debuff, nullptr);
    EXPECT_EQ(debuff->Entity, (EntityHandle { 3, 1 }));
    EXPECT_EQ(debuff->PlayerIndex, 2);
    EXPECT_EQ(debuff->DebuffType, 7);
    EXPECT_EQ(debuff->Duration, Fixed::FromInt(4));
    EXPECT_EQ(debuff->Value0, Fixed::FromRaw(5));
    EXPECT_EQ(debuff->Value1, Fixed::FromRaw(-6));
    EXPECT_EQ(debuff->Stack, 8);
    EXPECT_EQ(debuff->MaxStack, 9);
    const auto* cell = sink.As<EventCellUnlockResultEvent>(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->PlayerIndex, 1);
    EXPECT_EQ(cell->CellIndex, 12);
    EXPECT_EQ(cell->Result, 3);

    // The bytes between and after the fields, which a re-simulated tick's events are matched by.
    const auto padding = [](const void* record, size_t from, size_t to) {
        const auto* bytes = static_cast<const uint8_t*>(record);
        return std::vector<uint8_t>(bytes + from, bytes + to);
    };
    // DebuffType is one byte, so the gap starts right after it: 3 bytes up to Duration. The check
    // after it covers the 2 bytes at the record's end, behind the one-byte Result.
    EXPECT_EQ(
        padding(debuff, offsetof(EventDebuffAppliedEvent, DebuffType) + 1, offsetof(EventDebuffAppliedEvent, Duration)),
        std::vector<uint8_t>(3, 0));
    EXPECT_EQ(padding(cell, offsetof(EventCellUnlockResultEvent, Result) + 1, sizeof(EventCellUnlockResultEvent)),
        std::vector<uint8_t>(2, 0));
}

TEST_F(Delivery, WorkQueuedDuringADeliveryRunsOnceAfterItsLastEventAndAtOnceOutsideOne)
{
    Lockstep::EventDispatcher dispatcher;
    std::vector<std::string> log;
    auto a = dispatcher.Subscribe<EventEnemyDamagedEvent>([&](const EventEnemyDamagedEvent& e) {
        log.push_back("hit " + std::to_string(e.CurrentHp.FloorToInt()));
        EXPECT_TRUE(dispatcher.IsDelivering());
        // True for the first logged hit alone, so two hits queue one piece of work. Delivery is
        // over when that work runs, so its inner AfterDelivery runs at once instead of waiting.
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
    // Runs after the handler above, so "hit 9" is logged and its work queued before the throw; the
    // second hit is not reached.
    auto b = dispatcher.Subscribe<EventEnemyDamagedEvent>([&](const EventEnemyDamagedEvent&) {
        dispatcher.AfterDelivery([&] { log.push_back("late"); });
        throw std::runtime_error("handler");
    });
    EXPECT_THROW(dispatcher.DispatchAll(sink), std::runtime_error);
    EXPECT_FALSE(dispatcher.IsDelivering());
    EXPECT_EQ(log, (std::vector<std::string> { "hit 9" }));
    b.Dispose();
    // The log already holds one entry, so this pass queues nothing new. After both hits the
    // waiting work runs in the order queued, with "nested" logged from inside "after" and so ahead
    // of "late".
    dispatcher.DispatchAll(sink);
    EXPECT_EQ(log, (std::vector<std::string> { "hit 9", "hit 9", "hit 8", "after", "nested", "late" }));
}

} // namespace
