/*
 * Checks how a client learns whose recording plays each PvP bot lane. The frame's globals name a
 * document id per lane. Ensure answers at once when this client assigned the recording through
 * PvpBotReplaySession; otherwise the lane stays Pending until a batched backend request settles it
 * as Resolved or Failed and OnStateChanged fires. The fixture records settled lanes and started
 * requests, which tells an answer held locally from a fetched one. PvpBotReplaySession is static,
 * so it is cleared around each test, and also where a test goes on as another client.
 */
#include "game/battle/bots/replay/PvpBotOwnerStore.h"

#include "game/battle/bots/BotReplayTesting.h"
#include "game/battle/bots/replay/PvpBotReplaySession.h"
#include "lockstep/Simulator.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// Counts the lanes that settled.
class SettleCounter final : public Engine::Object {
public:
    // Keeps the order in which lanes settle, not just their number; the failing backend test
    // compares it.
    void Settled(const int32_t& slot) { slots.push_back(slot); }
    std::vector<int32_t> slots;
};

/// A match frame whose PvP lanes name recordings by document id, as the owner command leaves them.
class PvpBotOwnerStoreTest : public Testing::BotReplayBackendTest {
protected:
    void SetUp() override
    {
        BotReplayBackendTest::SetUp();
        PvpBotReplaySession::Clear();
        // No test steps this simulator: it is here to lay out a frame whose globals hold the
        // lanes' owners.
        simulator = std::make_unique<Lockstep::Simulator>(
            std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>());
        frame = std::make_unique<Lockstep::Frame>(simulator->CreateFrame());
        simulator->Initialize(*frame, nullptr);
        CavrixTransport::RequestStarted.Subscribe(&*calls, &CallCounter::Started);
    }
    void TearDown() override
    {
        // The event is static and outlives the fixture, so the counter must leave it before it is
        // destroyed.
        CavrixTransport::RequestStarted.UnsubscribeAll(&*calls);
        // The store goes before the session and the backend fixture it works with are torn down.
        store.Reset();
        PvpBotReplaySession::Clear();
        BotReplayBackendTest::TearDown();
    }
    void Name(int slot, const std::string& documentId)
    {
        Globals(*frame).PvpBotOwners[size_t(slot)].DocumentId.TryAssign(documentId);
    }
    Engine::Owned<PvpBotOwnerStore> NewStore()
    {
        auto made = Engine::New<PvpBotOwnerStore>(Engine::New<PvpBotOwnerFetcher>(Engine::New<PvpBotScriptApi>()));
        // Subscribed before the caller can ensure a lane, so no lane settles unrecorded.
        made->OnStateChanged.Subscribe(&*settled, &SettleCounter::Settled);
        return made;
    }
    static void RunFor(double seconds)
    {
        // Measured on the real clock while RunUntil keeps the client going, so a batch that falls
        // due in this time does go out.
        const double until = Engine::Time::Real().Now() + seconds;
        RunUntil([&] { return Engine::Time::Real().Now() >= until; });
    }
    /// Two recordings of "Ana" on the backend, and a second player logged in to fetch them.
    std::vector<std::string> TwoRecordings()
    {
        LogInAs("ana-device", "Ana");
        ReportPvp({ Command(1, 1, 3, { 11, 1, 2 }) });
        ReportPvp({ Command(4, 2, 40, { 20100 }), Command(9, 2, 41, { 11, 1, 2 }) });
        // The backend leaves a player's own recordings out of a prefetch, so Ana could not fetch
        // these two herself.
        LogInAs("ben-device", "Ben");
        Run(PvpBotReplaySession::Prefetch(3));
        std::vector<std::string> ids;
        for (int slot = 1; slot <= 2; ++slot) {
            const auto assignment = PvpBotReplaySession::AssignToSlot(slot);
            EXPECT_TRUE(assignment);
            // ASSERT needs a function that returns void, so a missing assignment ends in a short
            // list, which the caller checks by its size.
            if (!assignment)
                return ids;
            EXPECT_EQ(assignment->OwnerNickname, "Ana");
            ids.push_back(assignment->DocumentId.value_or(""));
        }
        return ids;
    }

    struct CallCounter final : public Engine::Object {
        void Started(const std::string& path) { paths.push_back(path); }
        size_t Count(std::string_view path) const { return size_t(std::count(paths.begin(), paths.end(), path)); }
        std::vector<std::string> paths;
    };
    Engine::Owned<CallCounter> calls = Engine::New<CallCounter>();
    Engine::Owned<SettleCounter> settled = Engine::New<SettleCounter>();
    std::unique_ptr<Lockstep::Simulator> simulator;
    std::unique_ptr<Lockstep::Frame> frame;
    Engine::Owned<PvpBotOwnerStore> store;
};

TEST_F(PvpBotOwnerStoreTest, ThePrefetchingClientKnowsItsLanesAndAnyOtherFetchesThemInOneBatch)
{
    StartBackend();
    const auto ids = TwoRecordings();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_FALSE(PvpBotReplaySession::AssignToSlot(3)) << "only two recordings of other players exist";
    ASSERT_TRUE(PvpBotReplaySession::TryGetScript(1));
    // The first call marks the lane and the second is refused, so a lane's replay starts only
    // once.
    EXPECT_TRUE(PvpBotReplaySession::TryMarkReplayStarted(1));
    EXPECT_FALSE(PvpBotReplaySession::TryMarkReplayStarted(1));

    Name(1, ids[0]);
    Name(2, ids[1]);
    Name(3, "no-such-recording");
    store = NewStore();
    EXPECT_EQ(store->Ensure(*frame, 1), EPvpBotOwnerState::Resolved) << "this client assigned lane 1";
    EXPECT_EQ(store->GetOwner(1)->Nickname, "Ana");
    EXPECT_EQ(store->Ensure(*frame, 0), EPvpBotOwnerState::None);
    EXPECT_EQ(store->GetState(2), EPvpBotOwnerState::None) << "a lane never ensured reads None";
    // Longer than the 400 ms that separate two batches below, so a request for lane 1 would have
    // gone out by now.
    RunFor(1.0);
    EXPECT_EQ(calls->Count("/v1/pvp/getBotScriptByIds"), 0u);
    EXPECT_TRUE(settled->slots.empty());

    // Another client of the match chose nothing itself.
    PvpBotReplaySession::Clear();
    // A new store, as the old one already holds lane 1 as Resolved.
    store = NewStore();
    // Lanes 1 and 3 ask together and share the first batch; lane 2 asks after it has left and
    // needs a second.
    for (const int slot : { 1, 3 })
        EXPECT_EQ(store->Ensure(*frame, slot), EPvpBotOwnerState::Pending);
    RunFor(0.4);
    EXPECT_EQ(store->Ensure(*frame, 2), EPvpBotOwnerState::Pending);
    // A lane that fails settles too, so lane 3 counts among the three.
    RunUntil([&] { return settled->slots.size() == 3; });
    EXPECT_EQ(calls->Count("/v1/pvp/getBotScriptByIds"), 2u) << "lanes asking 400 ms apart make two batches";
    EXPECT_EQ(store->GetState(1), EPvpBotOwnerState::Resolved);
    EXPECT_EQ(store->GetState(2), EPvpBotOwnerState::Resolved);
    EXPECT_EQ(store->GetState(3), EPvpBotOwnerState::Failed) << "the backend did not return that id";
    ASSERT_TRUE(store->TryGetCommands(2));
    // The recordings hold 1 and 2 commands. The sum is 3 whichever of them went to which lane.
    EXPECT_EQ(store->TryGetCommands(1)->size() + store->TryGetCommands(2)->size(), 3u);
    EXPECT_EQ(store->GetOwner(2)->HeroLevels, (std::vector<int32_t> { 4 }));
    EXPECT_FALSE(store->TryGetCommands(3));
}

TEST_F(PvpBotOwnerStoreTest, APartnersRecordingFillsNoLaneOfTheMatchTheyPlay)
{
    StartBackend();
    LogInAs("ana-device", "Ana");
    ReportPvp({ Command(1, 1, 3, { 11, 1, 2 }) });
    LogInAs("cleo-device", "Cleo");
    ReportPvp({ Command(1, 1, 3, { 11, 1, 2 }) });
    LogInAs("ben-device", "Ben");
    Run(PvpBotReplaySession::Prefetch(3));
    ASSERT_EQ(PvpBotReplaySession::PendingCount(), 2u) << "the backend leaves out only Ben's own recordings";

    // Ana plays in Ben's match.
    PvpBotReplaySession::DropPlaysOf({ "Ben", "Ana" });
    const auto assignment = PvpBotReplaySession::AssignToSlot(2);
    ASSERT_TRUE(assignment);
    EXPECT_EQ(assignment->OwnerNickname, "Cleo");
    EXPECT_FALSE(PvpBotReplaySession::AssignToSlot(3)) << "the lane is left to a bot of its own";
}

TEST_F(PvpBotOwnerStoreTest, AFailingBackendIsTriedThreeTimesAndAWaiterGivesUpFirst)
{
    // Stands in for the backend, so this test calls no StartBackend and logs nobody in.
    BackendClientTesting::ScriptedServer server { { Engine::Testing::HttpAnswer(503, "", "busy") } };
    Name(0, "doc-a");
    Name(2, "doc-b");
    store = NewStore();
    store->Ensure(*frame, 0);
    store->Ensure(*frame, 2);
    store->Ensure(*frame, 2); // the same lane again asks nothing more
    // The 0.3 s run out before the three attempts do: lane 2 fails by itself while lane 0, from
    // the same batch, is still Pending.
    const auto wait = store->WaitSettledAsync(2, 0.3, {});
    RunUntil([&] { return wait.IsDone(); });
    EXPECT_EQ(store->GetState(2), EPvpBotOwnerState::Failed);
    EXPECT_EQ(store->GetState(0), EPvpBotOwnerState::Pending);
    RunUntil([&] { return store->GetState(0) != EPvpBotOwnerState::Pending; });
    EXPECT_EQ(store->GetState(0), EPvpBotOwnerState::Failed);
    // Lane 2 settled when its wait ran out, and the batch's failure must not report it a second
    // time.
    EXPECT_EQ(settled->slots, (std::vector<int32_t> { 2, 0 })) << "the late answer settles only the waiting lane";
    const auto requests = server.Requests();
    EXPECT_EQ(requests.size(), 3u);
    // One body carries both ids, and doc-b stands in it once although lane 2 asked twice.
    EXPECT_NE(BackendClientTesting::OpenedBody(requests[0]).find(R"(["doc-a","doc-b"])"), std::string::npos);
}

TEST_F(PvpBotOwnerStoreTest, AStoreDisposedMidBatchSettlesNothing)
{
    StartBackend();
    Name(1, "doc-a");
    store = NewStore();
    store->Ensure(*frame, 1);
    // Comes before the batch has left, so the request itself is never started, as the count of 0
    // below shows.
    store->Dispose();
    // Long enough for the batch to have gone out and been answered if the store were still alive.
    RunFor(2.0);
    EXPECT_TRUE(settled->slots.empty());
    EXPECT_EQ(calls->Count("/v1/pvp/getBotScriptByIds"), 0u);
}

} // namespace
} // namespace Morvane::Template
