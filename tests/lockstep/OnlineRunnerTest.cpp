/*
 * Plays whole lockstep matches between several clients and a relay inside one process, and checks
 * that all of them simulate the same ticks. A test joins devices, starts their runners, sends
 * spawn commands and pumps time with `RunUntil` or `SettleFrame`. What each device saw collects in
 * its `Device` record as spawned values, mismatches and checksums, and the assertions read that
 * afterwards. Clearing `Serviced` leaves a device out of the pumping, which is how the tests make
 * a client fall silent. A runner has to be started before its verified frame, config or player
 * number means anything.
 */
#include "OnlineFixture.h"
#include "engine/device/NetworkStatus.h"

#include <algorithm>
#include <set>

namespace OnlineTest {

class OnlineRunnerTest : public OnlineFixture {
protected:
    /// Sends `commands` spawns from each device, a round every 0.1 s, then waits until everyone verified them all.
    void PlayMatch(const std::vector<Device*>& devices, int32_t commands)
    {
        for (int32_t round = 0; round < commands; ++round) {
            // The values stay distinct across devices as long as a match has at most 1000 rounds:
            // device 2 sends 2003 in round 3. The duplicate check in the four-runner test relies
            // on that.
            for (size_t d = 0; d < devices.size(); ++d)
                ASSERT_EQ(Spawn(*devices[d], int32_t(d) * 1000 + round), SendResult::Sent);
            // A condition that never holds makes `RunUntil` simply let the given time pass. Its
            // result is false then, so it is not asserted here.
            RunUntil([] { return false; }, 0.1);
        }
        // Each device must see everybody's spawns and not just its own: 20 rounds with 4 devices
        // make 80.
        const size_t expected = size_t(commands) * devices.size();
        // The comparison is `>=` so that a command delivered twice does not end in a timeout here,
        // but reaches the checks that name the duplicate.
        ASSERT_TRUE(RunUntil(
            [&] {
                return std::all_of(
                    devices.begin(), devices.end(), [&](Device* d) { return d->Spawned.size() >= expected; });
            },
            // Real time on lossy links: generous, so that a machine busy with other work still gets there.
            90))
            << Describe(devices);
    }

    /// How far each device got, for a failure's message.
    static std::string Describe(const std::vector<Device*>& devices)
    {
        std::string text;
        // A runner without a verified frame is printed as tick -1, so the message can also be
        // built for a device that never started.
        for (const Device* d : devices)
            text += "\nplayer " + std::to_string(d->Player)
                + (d->Client->IsConnected() ? ", connected" : ", not connected") + ", round trip "
                + std::to_string(d->Runner->RoundTripTime()) + " ms, verified tick "
                + std::to_string(d->Runner->Verified() ? d->Runner->Verified()->Number() : -1) + ", "
                + std::to_string(d->Spawned.size()) + " spawns seen";
        return text;
    }
};

TEST_F(OnlineRunnerTest, FourRunnersMeetTakeTheFirstSettingsAndAgreeOnEveryTick)
{
    std::vector<Device*> devices;
    for (int i = 0; i < 4; ++i) {
        devices.push_back(&Join("player-" + std::to_string(i)));
        // Each client proposes another seed, 100 to 103, so the config check below can tell whose
        // settings won.
        Start(*devices.back(), 100 + i);
    }
    std::set<int32_t> players;
    for (auto* device : devices) {
        EXPECT_EQ(dynamic_cast<const TestGame::Config*>(device->Runner->Config())->Seed, 100)
            << "the first client's settings are the match's";
        players.insert(device->Player);
        EXPECT_EQ(device->Runner->PlayersOfActor(device->Client->LocalPlayer()->ActorNumber),
            std::vector<int32_t> { device->Player });
    }
    // Four devices filling a set of exactly four numbers also proves that no two of them share
    // one.
    EXPECT_EQ(players, (std::set<int32_t> { 0, 1, 2, 3 }));

    PlayMatch(devices, 20);
    for (auto* device : devices) {
        // Sorting a copy brings equal values side by side, which `adjacent_find` needs, and leaves
        // the device's own arrival order as it was.
        std::vector<int32_t> spawned = device->Spawned;
        std::sort(spawned.begin(), spawned.end());
        EXPECT_EQ(std::adjacent_find(spawned.begin(), spawned.end()), spawned.end()) << "a command came twice";
        EXPECT_TRUE(device->Mismatches.empty());
        EXPECT_EQ(device->StartedEvents, 1);
    }
    // These counters are part of the simulated state, so they confirm the commands independently
    // of the events that filled `Spawned`.
    const auto& seen = devices[0]->Runner->Verified()->Globals<TestGame::Globals>().CommandsSeen;
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(seen[size_t(p)], 20) << "player " << p;
    // Comparing everyone with device 0 is enough, since equality with it makes the others equal to
    // each other.
    for (size_t d = 1; d < devices.size(); ++d)
        ExpectSameChecksums(*devices[0], *devices[d], 60);
}

// A relay in the game's own process whose clock is held settles with its clients each frame: every tick comes in the
// frame whose time it is due at, and a command sent in one frame goes into the first tick that the next one makes,
// however the relay's, the network's and the caller's threads happen to run. A client gone offline holds up no frame.
TEST_F(OnlineRunnerTest, OnAHeldRelayClockTicksAndCommandsComeInTheFramesTheirTimeGives)
{
    // The second argument is the clock's rate and the third holds the clock, so that time moves
    // with `SettleFrame` instead of with real time.
    StartRelay(true, 1, true);
    Device& device = Join("held");
    auto config = std::make_shared<TestGame::Config>();
    config->Seed = 1;
    auto start = device.Runner->StartAsync(config, false, 20);
    // This is frame 1, which is why the loop below begins at frame 2.
    SettleFrame();
    ASSERT_TRUE(start.IsSucceeded()) << "the welcome came after the frame that asked for it";
    ASSERT_TRUE(device.Runner->AddPlayer(0, std::make_shared<TestGame::Player>()));
    std::vector<std::pair<int32_t, int32_t>> spawns; // (value, tick it came in)
    // Each value is stored with the number of the verified frame at the moment of delivery, to be
    // compared with the tick it was sent for.
    device.Subscriptions.push_back(device.Runner->Events().Subscribe<TestGame::EventSpawned>(
        [&](const TestGame::EventSpawned& e) { spawns.push_back({ e.Value, device.Runner->Verified()->Number() }); }));
    // The match started at clock 0 and ticks 30 times a second: frame k makes tick k/2 when k is even.
    for (int32_t frame = 2; frame <= 240; ++frame) {
        // The player number stays negative until the join is confirmed, so the first even frames
        // may send nothing. The value sent is the tick that this frame is about to make: frame 10
        // sends 5, and settling it makes tick 5.
        if (frame % 2 == 0 && device.Player >= 0)
            ASSERT_EQ(Spawn(device, frame / 2), SendResult::Sent);
        SettleFrame();
        // Integer division covers the odd frames, which make no tick: after frame 7 the number is
        // still 3.
        ASSERT_EQ(device.Runner->Verified()->Number(), frame / 2) << "frame " << frame;
    }
    // The loop has 120 even frames, which leaves room for those before the join. Without this
    // check an empty list would pass the loop that follows.
    ASSERT_GE(spawns.size(), 100u);
    for (const auto& [value, tick] : spawns)
        EXPECT_EQ(tick, value) << "a command sent in the frame before tick " << value << " came in another";

    // The simulated state belongs to no device, so it has to be reset with `nullopt` before the
    // test ends, or it would still hold for whatever runs next.
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    const auto before = std::chrono::steady_clock::now();
    for (int32_t frame = 0; frame < 30; ++frame)
        SettleFrame();
    Engine::NetworkStatus::Simulate(std::nullopt);
    // This is real time, although the relay's clock is held: 30 frames in 2 seconds allow about 66
    // ms each, which a wait for the offline client in every frame would exceed.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

TEST_F(OnlineRunnerTest, ASilentClientStallsNobodyAndCatchesUpWithEveryEvent)
{
    Device& a = Join("a");
    Start(a, 1);
    Device& b = Join("b");
    Start(b, 2);
    b.Serviced = false;
    const int32_t before = a.Runner->Verified()->Number();
    ASSERT_EQ(Spawn(a, 5), SendResult::Sent);
    RunUntil([] { return false; }, 2.0);
    // Two seconds at 30 ticks each are 60 ticks. Asking for 50 leaves some slack for timing.
    EXPECT_GE(a.Runner->Verified()->Number() - before, 50) << "the plugin's clock does not wait for b";
    EXPECT_EQ(a.Spawned, std::vector<int32_t> { 5 });

    b.Serviced = true;
    // The target moves, because `a` keeps ticking too, so `b` has to run faster than real time to
    // get there.
    ASSERT_TRUE(RunUntil([&] { return b.Runner->Verified()->Number() >= a.Runner->Verified()->Number(); }, 5));
    EXPECT_EQ(b.Spawned, std::vector<int32_t> { 5 });
    ExpectSameChecksums(a, b, 50);
    EXPECT_GT(b.Runner->Predicted()->Number(), 0);
}

TEST_F(OnlineRunnerTest, ALateClientOfANewMatchReplaysFromTheStartWithEvents)
{
    Device& a = Join("a");
    Start(a, 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Spawn(a, i), SendResult::Sent);
    // Waiting beyond tick 90, about three seconds of match, gives the late client a real history
    // to replay.
    ASSERT_TRUE(RunUntil([&] { return a.Spawned.size() == 5 && a.Runner->Verified()->Number() > 90; }, 10));

    Device& late = Join("late");
    Start(late, 2);
    EXPECT_EQ(late.StartedEvents, 1) << "tick 0's events too";
    EXPECT_EQ(late.Spawned, (std::vector<int32_t> { 0, 1, 2, 3, 4 }));
    // Numbers follow the order of joining, so the second client is player 1 even though it came
    // long after the start.
    EXPECT_EQ(late.Player, 1);
    // An entry this early exists only if the client simulated the beginning itself instead of
    // taking over a later state.
    EXPECT_TRUE(late.Checksums.contains(1));
    ASSERT_EQ(Spawn(late, 9), SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return a.Spawned.size() == 6; }, 5));
    ExpectSameChecksums(a, late, 90);
}

TEST_F(OnlineRunnerTest, ADeadClientRejoinsFromAPeersSnapshotWithoutPastEventsUnderItsOldNumber)
{
    const LinkQuality clean {};
    Device& a = Join("a");
    Start(a, 1);
    Device& b = Join("b", clean);
    Start(b, 2);
    ASSERT_EQ(Spawn(b, 7), SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return a.Spawned.size() == 1; }, 5));

    // b's process dies: nothing more comes or goes on its link.
    b.Link->Cut();
    // Its runner must not be pumped any more either, since a dead process would not react to the
    // lost link.
    b.Serviced = false;
    // The room still lists two players while the second is inactive. That kept place is what the
    // rejoin below takes up again.
    ASSERT_TRUE(RunUntil(
        [&] { return a.Client->CurrentRoom()->Players.size() == 2 && a.Client->FindPlayer(2)->IsInactive; }, 10));
    // This spawn happens while `b` is gone. `a` therefore ends with three values (7, 8, 11), and
    // the returned client sees only 11.
    ASSERT_EQ(Spawn(a, 8), SendResult::Sent);
    RunUntil([] { return false; }, 0.5);

    Device& back = Join("b", std::nullopt, {}, true);
    std::vector<std::string> order;
    // The callback has to be set before `Start`, because the state arrives while the runner is
    // starting.
    back.Runner->OnResynchronized = [&] { order.push_back("resynchronized"); };
    Start(back, 3, true);
    EXPECT_EQ(order, std::vector<std::string> { "resynchronized" });
    EXPECT_EQ(back.StartedEvents, 0) << "no past events after a rejoin";
    EXPECT_TRUE(back.Spawned.empty());
    EXPECT_EQ(back.Player, 1) << "the same client gets its old number";
    // The seed 3 passed to `Start` is ignored on a rejoin as well; the running match keeps the
    // first client's 1.
    EXPECT_EQ(dynamic_cast<const TestGame::Config*>(back.Runner->Config())->Seed, 1);
    // The spawn of 7 was sent before the crash and no event of it was replayed, so this count can
    // only have come with the snapshot.
    EXPECT_EQ(back.Runner->Verified()->Globals<TestGame::Globals>().CommandsSeen[1], 1);

    ASSERT_EQ(Spawn(back, 11), SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return a.Spawned.size() == 3 && back.Spawned.size() == 1; }, 5));
    // Another 45 ticks or so give both sides checksums from after the rejoin to compare.
    RunUntil([] { return false; }, 1.5);
    ExpectSameChecksums(a, back, 30);
    EXPECT_TRUE(a.Mismatches.empty());
    EXPECT_TRUE(back.Mismatches.empty());
}

TEST_F(OnlineRunnerTest, ACorruptedStateIsReportedAsADesyncWithItsTick)
{
    Device& a = Join("a");
    Start(a, 1);
    // The corruption lies 45 ticks, or 1.5 seconds, ahead of where `a` stands now. Only `b` gets
    // the system, so the two states differ from that tick on.
    const int32_t at = a.Runner->Verified()->Number() + 45;
    Device& b = Join("b", std::nullopt, [at](TestGame::Game& game) {
        game.ExtraSystems.push_back([at] { return std::make_unique<CorruptSystem>(at); });
    });
    Start(b, 2);
    // Checksums are compared every 30 ticks, so the difference surfaces at the next multiple after
    // it: 50 gives 60. A corruption exactly on a multiple counts for the following one, so 60
    // gives 90.
    const int32_t reported = (at / 30 + 1) * 30;
    ASSERT_TRUE(RunUntil([&] { return !a.Mismatches.empty() && !b.Mismatches.empty(); }, 10));
    // Both sides must name the same tick, including `b`, whose own state is the wrong one.
    EXPECT_EQ(a.Mismatches.front(), reported);
    EXPECT_EQ(b.Mismatches.front(), reported);
}

TEST_F(OnlineRunnerTest, FourRunnersFinishAMatchOverDelayedJitteryLossyLinks)
{
    StartRelay(false);
    const LinkQuality bad { 0.150, 0.050, 0.05 };
    std::vector<Device*> devices;
    for (int i = 0; i < 4; ++i) {
        devices.push_back(&Join("lossy-" + std::to_string(i), bad));
        Start(*devices.back(), 10 + i, false, 30);
    }
    PlayMatch(devices, 30);
    const auto& seen = devices[0]->Runner->Verified()->Globals<TestGame::Globals>().CommandsSeen;
    // Lost packets must neither swallow a command nor apply it twice, so the count has to be
    // exact.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(seen[size_t(p)], 30);
    for (auto* device : devices) {
        EXPECT_TRUE(device->Mismatches.empty());
        // A round trip this long shows that the bad link really was in effect and the match did
        // not run over a fast one.
        EXPECT_GT(device->Runner->RoundTripTime(), 200);
    }
    for (size_t d = 1; d < devices.size(); ++d)
        ExpectSameChecksums(*devices[0], *devices[d], 60);
}

} // namespace OnlineTest

namespace OnlineTest {

TEST_F(OnlineRunnerTest, ThirtyFiveSecondsInTheBackgroundAreCaughtUpWithEveryEvent)
{
    // The match's seconds pass five times as fast: the client is away for seven seconds of real time, still far
    // longer than the relay waits on a silent connection.
    constexpr double ClockRate = 5;
    StartRelay(true, ClockRate);
    Device& a = Join("a");
    Start(a, 1);
    Device& away = Join("away");
    Start(away, 2);
    away.Serviced = false;
    const int32_t left = away.Runner->Verified()->Number();
    for (int i = 0; i < 35; ++i) {
        ASSERT_EQ(Spawn(a, i), SendResult::Sent);
        // A fifth of a real second is one second of the match, so the 35 rounds add up to about
        // 1050 ticks, of which the check below asks for 1000.
        RunUntil([] { return false; }, 1.0 / ClockRate);
    }
    away.Serviced = true;
    int32_t services = 0;
    // The condition is evaluated again as the frames go by, so `services` counts them. Two ticks
    // of distance are allowed because `a` moves on meanwhile.
    ASSERT_TRUE(RunUntil(
        [&] {
            ++services;
            return away.Runner->Verified()->Number() >= a.Runner->Verified()->Number() - 2;
        },
        5));
    EXPECT_GE(a.Runner->Verified()->Number() - left, 1000);
    EXPECT_GE(services, 3) << "the catch-up is spread over several frames";
    EXPECT_EQ(away.Spawned.size(), 35u);
    EXPECT_TRUE(away.Client->IsConnected());
    ExpectSameChecksums(a, away, 1000);
    EXPECT_TRUE(away.Mismatches.empty());
}

} // namespace OnlineTest

namespace OnlineTest {

TEST_F(OnlineRunnerTest, TheMatchGoesOnWhenTheMasterLeaves)
{
    Device& master = Join("master");
    Start(master, 1);
    Device& b = Join("b");
    Start(b, 2);
    Device& c = Join("c");
    Start(c, 3);
    ASSERT_TRUE(master.Client->IsMasterClient());
    ASSERT_EQ(Spawn(master, 1), SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return b.Spawned.size() == 1 && c.Spawned.size() == 1; }, 5));

    auto leave = master.Client->LeaveRoomAsync();
    master.Serviced = false;
    // Either of the remaining clients may become master; the test does not depend on which one.
    ASSERT_TRUE(RunUntil([&] { return b.Client->IsMasterClient() || c.Client->IsMasterClient(); }, 5, &master));
    const int32_t at = b.Runner->Verified()->Number();
    ASSERT_EQ(Spawn(b, 2), SendResult::Sent);
    ASSERT_EQ(Spawn(c, 3), SendResult::Sent);
    // Three values are the master's spawn from before it left and one from each remaining client,
    // so commands still flow without it.
    ASSERT_TRUE(RunUntil([&] { return b.Spawned.size() == 3 && c.Spawned.size() == 3; }, 5));
    RunUntil([] { return false; }, 2.0);
    // Two more seconds are about 60 ticks, and 50 of them must have passed since the change of
    // master.
    EXPECT_GT(c.Runner->Verified()->Number(), at + 50);
    ExpectSameChecksums(b, c, 60);
    EXPECT_EQ(b.Runner->PlayersOfActor(1), std::vector<int32_t> { 0 }) << "the leaver's player stays in the match";
}

} // namespace OnlineTest
