/*
 * Checks the runner that plays a match without a network, and the event classes underneath it. The
 * runner tests build a `TestGame` through `MakeRunner`, start it, add players, and then move it
 * either tick by tick with `Tick` or by elapsed time with `Service`. Commands wait in the runner
 * until a tick takes them, and their effect is read back from events and from the verified frame's
 * globals. The last two tests drive `EventDispatcher` and `EventDelivery` directly, with events
 * raised by hand.
 */
#include "TestGame.h"
#include "lockstep/LocalRunner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

// The config keeps its default seed of 7, which the test of the initial events expects to see.
std::unique_ptr<LocalRunner> MakeRunner(std::shared_ptr<Game> game, bool check = false)
{
    LocalRunnerOptions options;
    options.CheckDeterminism = check;
    return std::make_unique<LocalRunner>(std::move(game), std::make_shared<Config>(), options);
}

// With `killEvery` left at 0 the command destroys nothing.
SpawnCommand Spawn(int32_t count, int32_t value, int32_t killEvery = 0)
{
    SpawnCommand command;
    command.Count = count;
    command.Value = value;
    command.KillEvery = killEvery;
    return command;
}

TEST(LocalRunner, SendAnswersAndOneCommandPerPlayerPerTickInOrder)
{
    auto runner = MakeRunner(std::make_shared<Game>());
    EXPECT_EQ(runner->Send(0, Spawn(1, 0)), SendResult::NotRunning);
    runner->Start();
    // Once running, the answer depends on the players: nobody has been added to slot 0 yet, so the
    // sender only watches.
    EXPECT_EQ(runner->Send(0, Spawn(1, 0)), SendResult::Spectating);
    std::vector<std::pair<int, int>> confirmed;
    runner->OnLocalPlayerAdded = [&](int32_t slot, int32_t player) { confirmed.emplace_back(slot, player); };
    ASSERT_TRUE(runner->AddPlayer(0, std::make_shared<Player>()));
    ASSERT_TRUE(runner->AddPlayer(1, std::make_shared<Player>()));
    // Slot 1 is taken, and a second player for it is refused instead of replacing the first.
    EXPECT_FALSE(runner->AddPlayer(1, std::make_shared<Player>()));
    // The frame has room for six players from the start, however many of them have joined.
    EXPECT_EQ(runner->Verified()->PlayerCount(), 6);

    SpawnCommand big = Spawn(1, 0);
    big.Note = std::string(40000, 'x');
    EXPECT_EQ(runner->Send(0, big), SendResult::TooLarge);
    // This length does not even fit the 16 bits a string's length is written with. Cut to 16 bits
    // it would be 70000 - 65536 = 4464 and look acceptable, so the refusal must not depend on the
    // shortened number.
    big.Note = std::string(70000, 'x');
    EXPECT_EQ(runner->Send(0, big), SendResult::TooLarge);

    // Seven commands at once, as a bot fill sends them, while no tick runs: none is lost or merged.
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(runner->Send(0, Spawn(1, 100 + i)), SendResult::Sent);
    ASSERT_EQ(runner->Send(1, Spawn(1, 200)), SendResult::Sent);

    std::vector<int32_t> spawned;
    auto subscription
        = runner->Events().Subscribe<EventSpawned>([&](const EventSpawned& e) { spawned.push_back(e.Value); });
    // One tick takes at most one command from each player, so 100 and 200 come now and 101 to 106
    // stay queued.
    runner->Tick();
    EXPECT_EQ(confirmed, (std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 1 } }));
    EXPECT_EQ(spawned, (std::vector<int32_t> { 100, 200 })) << "player 0's command before player 1's";
    // Six ticks empty the queue. The other four show that a used command does not come again.
    for (int i = 0; i < 10; ++i)
        runner->Tick();
    EXPECT_EQ(spawned, (std::vector<int32_t> { 100, 200, 101, 102, 103, 104, 105, 106 }));
    const auto& g = runner->Verified()->Globals<Globals>();
    EXPECT_EQ(g.CommandsSeen[0], 7);
    EXPECT_EQ(g.CommandsSeen[1], 1);
}

TEST(LocalRunner, ServicingRunsThirtyTicksPerSecondAndEventsOfInitialisationArrive)
{
    auto runner = MakeRunner(std::make_shared<Game>());
    std::vector<int32_t> started;
    // The subscription has to exist before `Start`, because the event is raised while the systems
    // initialise and arrives during that call.
    auto subscription
        = runner->Events().Subscribe<EventStarted>([&](const EventStarted& e) { started.push_back(e.Seed); });
    runner->Start();
    EXPECT_EQ(started, (std::vector<int32_t> { 7 }));
    EXPECT_EQ(runner->Verified()->Number(), 0);
    runner->Service(1.0);
    EXPECT_EQ(runner->Verified()->Number(), 30);
    // A tick lasts 0.0333 seconds. The first 0.02 is too short for one, but it is kept, and 0.04
    // together give exactly one more tick.
    runner->Service(0.02);
    runner->Service(0.02);
    EXPECT_EQ(runner->Verified()->Number(), 31);
    // One thirtieth with 16 fractional bits is 65536 / 30 = 2184.53, rounded to 2185.
    EXPECT_EQ(runner->Verified()->DeltaTime().Raw, 2185);
    // Without a network there is nothing to predict, so both are the same frame and not just equal
    // ones.
    EXPECT_EQ(runner->Predicted(), runner->Verified());
    runner->Shutdown();
    EXPECT_EQ(runner->Verified(), nullptr);
    EXPECT_EQ(runner->Send(0, Spawn(1, 0)), SendResult::NotRunning);
}

TEST(LocalRunner, HandlersMayUnsubscribeAndSendWhileBeingCalled)
{
    auto runner = MakeRunner(std::make_shared<Game>());
    runner->Start();
    runner->AddPlayer(0, std::make_shared<Player>());
    int calls = 0;
    Subscription subscription;
    // The handler reaches its own subscription by reference, so the variable is declared first and
    // assigned here.
    subscription = runner->Events().Subscribe<EventSpawned>([&](const EventSpawned& e) {
        ++calls;
        subscription.Dispose();
        EXPECT_EQ(runner->Send(0, Spawn(1, e.Value + 1)), SendResult::Sent);
    });
    int later = 0;
    auto other = runner->Events().Subscribe<EventSpawned>([&](const EventSpawned&) { ++later; });
    // Three counters raise three events in the first tick. The first handler removes itself at the
    // first of them and sends one more spawn for the second tick, so `later` counts 3 + 1 = 4.
    runner->Send(0, Spawn(3, 0));
    runner->Tick();
    runner->Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subscription.IsActive());
    EXPECT_EQ(later, 4);
}

TEST(LocalRunner, DeterminismCheckPassesAStatelessGame)
{
    auto runner = MakeRunner(std::make_shared<Game>(), true);
    runner->Start();
    runner->AddPlayer(0, std::make_shared<Player>());
    runner->AddPlayer(1, std::make_shared<Player>());
    for (int t = 0; t < 60; ++t) {
        // The values vary the load: players take turns, the count runs from 0 to 4, and every
        // seventh command destroys the multiples of 3. At t = 7 that removes counters 3 and 6
        // spawned earlier, so the check also covers removals.
        runner->Send(t % 2, Spawn(t % 5, t, t % 7 == 0 ? 3 : 0));
        runner->Tick();
    }
    EXPECT_EQ(runner->CheckedTicks(), 60);
    EXPECT_GT(runner->Verified()->Globals<Globals>().Removed, 0);
}

/// Keeps a count of its own between ticks, which a rollback cannot restore.
class StatefulSystem final : public System {
public:
    const char* Name() const override { return "StatefulSystem"; }
    // If a tick is simulated twice, the counter moves on instead of starting from the same value:
    // a run that reaches 4 adds one, and the repeat, reaching 5, adds none.
    void Update(Frame& f) override { f.Globals<Globals>().Spawned += (++_ticks % 4 == 0) ? 1 : 0; }

private:
    int32_t _ticks = 0;
};

TEST(LocalRunner, DeterminismCheckNamesTheFieldThatAStatefulSystemBreaks)
{
    auto game = std::make_shared<Game>();
    game->ExtraSystems.push_back([] { return std::make_unique<StatefulSystem>(); });
    auto runner = MakeRunner(game, true);
    runner->Start();
    try {
        for (int t = 0; t < 20; ++t)
            runner->Tick();
        // Reached only when all twenty ticks passed without a `DesyncError`.
        FAIL() << "the check did not notice";
    } catch (const DesyncError& error) {
        // The first 15 characters are the name given to the schema and the field's own name;
        // whatever detail follows them is left open.
        EXPECT_EQ(error.Field.substr(0, 15), "Globals.Spawned");
    }
}

TEST(EventDispatcher, HandlersAddedWhileCalledWaitForTheNextEventAndOnesRemovedAreSkipped)
{
    EventDispatcher dispatcher;
    std::vector<std::string> log;
    std::vector<Subscription> added;
    Subscription last;
    Subscription first = dispatcher.Subscribe<EventHit>([&](const EventHit& e) {
        log.push_back("first " + std::to_string(e.Value));
        if (e.Value != 1)
            return;
        // Enough new handlers to move the list, and the one after this removed.
        for (int i = 0; i < 40; ++i)
            added.push_back(dispatcher.Subscribe<EventHit>([&, i](const EventHit& hit) {
                // Only the first of the forty writes to the log, so a single line stands for all
                // of them.
                if (i == 0)
                    log.push_back("added " + std::to_string(hit.Value));
            }));
        // `last` was subscribed after this handler and would be called next for the same event. It
        // must be skipped although the dispatch has already begun.
        last.Dispose();
        first.Dispose();
    });
    last = dispatcher.Subscribe<EventHit>([&](const EventHit& e) { log.push_back("last " + std::to_string(e.Value)); });
    const EventHit one { 1 };
    const EventHit two { 2 };
    dispatcher.Dispatch(EventHit::EventId, &one);
    dispatcher.Dispatch(EventHit::EventId, &two);
    EXPECT_EQ(log, (std::vector<std::string> { "first 1", "added 2" }));
}

TEST(EventDelivery, PredictedEventsShowOnceAndEqualRaisesStayDistinct)
{
    EventDispatcher dispatcher;
    std::vector<int32_t> hits;
    std::vector<int32_t> spawned;
    auto a = dispatcher.Subscribe<EventHit>([&](const EventHit& e) { hits.push_back(e.Value); });
    auto b = dispatcher.Subscribe<EventSpawned>([&](const EventSpawned& e) { spawned.push_back(e.Value); });
    EventDelivery delivery;

    EventSink predicted;
    // From here on the sink behaves as on a predicted tick: it refuses synced events and accepts
    // the others.
    predicted.SetPredicted(true);
    EXPECT_FALSE(predicted.Raise(EventSpawned { {}, 1 })) << "synced events are not raised on predicted ticks";
    predicted.Raise(EventHit { 5 });
    predicted.Raise(EventHit { 5 });
    delivery.DeliverPredicted(10, predicted, dispatcher);
    // The same tick predicted again after a rollback shows nothing new.
    delivery.DeliverPredicted(10, predicted, dispatcher);
    EXPECT_EQ(hits, (std::vector<int32_t> { 5, 5 }));

    EventSink verified;
    verified.Raise(EventHit { 5 });
    verified.Raise(EventSpawned { {}, 1 });
    verified.Raise(EventHit { 5 });
    verified.Raise(EventHit { 5 });
    // Equal events are matched by number within the tick: two hits of 5 were already shown for
    // tick 10, so of the three here only one is left to deliver. The spawn between them does not
    // disturb that count.
    delivery.DeliverVerified(10, verified, dispatcher);
    EXPECT_EQ(hits, (std::vector<int32_t> { 5, 5, 5 })) << "only the third equal hit is new";
    EXPECT_EQ(spawned, (std::vector<int32_t> { 1 }));
}

} // namespace
