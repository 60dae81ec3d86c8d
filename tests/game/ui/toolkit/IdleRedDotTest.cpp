/*
 * Checks when red-dot nodes light, go out and notify their listeners as idle seasons, patrols and
 * attendance change. The first fixture puts the idle services in the global locator, then loads a
 * graph from JSON and initialises its nodes. A scripted server answer opens the season, and clock
 * events make the nodes look again. The second fixture drives its nodes through the player models,
 * a preference and explicit dirty calls. The tests compare both the answer a node gives when asked
 * and the sequence of answers a `BadgeListener` has heard.
 */
#include "RedDotFixture.h"
#include "game/backend/BackendClientFixture.h"
#include "game/idle/IdleFixture.h"
#include "game/idle/IdleWaveReachRewardService.h"
#include "game/player/lobby/UserAttendanceModel.h"
#include "game/player/lobby/UserPatrolModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using BackendClientTesting::ScriptedServer;
using Engine::DateTime;

/// The idle services as start-up registers them, with a red-dot graph over them.
class IdleRedDotTest : public IdleFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the service built next takes the fixture's data, tables and
        // rewards.
        IdleFixture::SetUp();
        waveReach = Engine::New<IdleWaveReachRewardService>(
            data, tables->Manager(), Engine::Ref<IRewardService>(rewards.Get()));
        auto& locator = GlobalServiceLocator::Instance();
        locator.Register<IIdleSeasonService>(seasons.Get());
        locator.Register<IIdlePatrolService>(patrol.Get());
        locator.Register<IIdleWaveReachRewardService>(waveReach.Get());
        // Moves the fixture's clock to noon on 6 January 2027, the middle of the season that
        // `OpenSeason` describes.
        SetNow(now);
    }
    void TearDown() override
    {
        // The graph and collector go before the services their nodes ask, and `waveReach` goes
        // before the base fixture whose data and tables it was given.
        RedDotGraph::Unload();
        RedDotCollector::Clear();
        waveReach.Reset();
        IdleFixture::TearDown();
    }
    // Nodes can be found once the graph is loaded, but they are initialised before one is handed
    // out. The result of `Find` is dereferenced directly, so `name` must appear in `graph`.
    static RedDotData_Base& Load(const std::string& graph, std::string_view name)
    {
        RedDotGraph::Load(graph);
        RedDotCollector::InitializeAll();
        return *RedDotGraph::Find(name);
    }
    // The window runs from 4 to 11 January 2027, both at midnight UTC, so `now` lies two and a
    // half days in. The next season starts at 01:00 on the 11th, which is the 3600 seconds given.
    static std::string OpenSeason()
    {
        return Engine::Testing::HttpAnswer(200, "",
            R"({"code":200,"data":{"season":3,"seasonStartTime":"2027-01-04T00:00:00Z",)"
            R"("seasonEndTime":"2027-01-11T00:00:00Z","remainSeconds":0,"isOpen":true,)"
            R"("nextSeasonStartTime":"2027-01-11T01:00:00Z","nextStartRemainSeconds":3600,)"
            R"("tower":"water","isParticipant":true,"myWave":12,"myKillCount":40}})");
    }

    const DateTime now = DateTime::FromParts(2027, 1, 6, 12);
    Engine::Owned<IdleWaveReachRewardService> waveReach;
};

TEST_F(IdleRedDotTest, TheLobbyIdleEntryLightsWhileTheSeasonIsOpenAndGoesOutAtTheMinuteItCloses)
{
    // The linked child is fixed to true, so only the season's state decides whether `Idle` is lit.
    auto& entry = Load(R"([
{"name": "Child", "type": "RedDotData_TestSwitch", "values": {"_answer": true}},
{"name": "Idle", "type": "RedDotData_LobbyIdle", "values": {"_LinkedRedDotList": ["Child"]}}
])",
        "Idle");
    EXPECT_FALSE(entry.IsNotice()) << "no season loaded";
    const auto listener = Engine::New<BadgeListener>();
    // Subscribed after the first reading, so the list holds only what the season load and the
    // later ticks cause.
    entry.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    ScriptedServer server({ OpenSeason() });
    ASSERT_EQ(Run(seasons->LoadAsync({})), EIdleSeasonLoadResult::Open);
    ASSERT_FALSE(listener->heard.empty()) << "the open window was written";
    EXPECT_TRUE(listener->heard.back());

    // Empties the list so that the checks below see only what the minute ticks cause.
    listener->heard.clear();
    const auto minute = [&](const DateTime& at) {
        // The time moves before the event is raised, so a handler that asks for the current time
        // sees the new minute.
        SetNow(at);
        clock->OnMinuteChanged.Raise(at);
    };
    // One minute before the end nothing is heard. At 00:00 on the 11th, exactly the end time, the
    // entry goes out, so the end itself no longer counts as open.
    minute(DateTime::FromParts(2027, 1, 10, 23, 59));
    EXPECT_TRUE(listener->heard.empty()) << "still open: nothing to tell";
    minute(DateTime::FromParts(2027, 1, 11));
    EXPECT_EQ(listener->heard, (std::vector<bool> { false })) << "closed at that minute";

    Load(R"([{"name": "Idle", "type": "RedDotData_LobbyIdle"}])", "Idle");
    EXPECT_FALSE(RedDotGraph::Find("Idle")->IsNotice()) << "an open season with no lit child is unlit";
}

TEST_F(IdleRedDotTest, TheIdleNodesAnswerAsTheirServicesAndHearTheirChanges)
{
    RedDotGraph::Load(R"([
{"name": "Pass", "type": "RedDotData_IdlePass"},
{"name": "Patrol", "type": "RedDotData_IdlePatrol"},
{"name": "WaveReach", "type": "RedDotData_IdleWaveReachReward"}
])");
    RedDotCollector::InitializeAll();
    // Compares each node with its service at the moment of the call instead of with fixed values,
    // so the same check serves before and after the season loads. The patrol node needs a
    // configured patrol as well as a claimable reward.
    const auto check = [&](const char* why) {
        EXPECT_EQ(RedDotGraph::Find("Pass")->IsNotice(), idlePass->HasClaimable()) << why;
        EXPECT_EQ(RedDotGraph::Find("Patrol")->IsNotice(), patrol->IsConfigured() && patrol->HasClaimableReward())
            << why;
        EXPECT_EQ(RedDotGraph::Find("WaveReach")->IsNotice(), waveReach->HasClaimable()) << why;
    };
    check("a new player");
    EXPECT_FALSE(RedDotGraph::Find("WaveReach")->IsNotice());

    const auto listener = Engine::New<BadgeListener>();
    RedDotGraph::Find("Patrol")->OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    // The time is the same as before, yet one answer is heard: this node notifies on every minute
    // tick, while the lobby entry in the test above stays silent when its answer has not changed.
    clock->OnMinuteChanged.Raise(now);
    EXPECT_EQ(listener->heard.size(), 1u) << "the patrol is asked again every minute";

    ScriptedServer server({ OpenSeason() });
    ASSERT_EQ(Run(seasons->LoadAsync({})), EIdleSeasonLoadResult::Open);
    // Raised after the load so that the patrol node evaluates against the open season before the
    // comparison.
    clock->OnMinuteChanged.Raise(now);
    check("a season two and a half days in, the best wave at 12");
    EXPECT_TRUE(RedDotGraph::Find("Patrol")->IsNotice()) << "the patrol built up from the season's start";
}

class NewcomerAndPatrolRedDotTest : public RedDotFixture { };

TEST_F(NewcomerAndPatrolRedDotTest, TheNewcomerAttendanceWaitsForTheTutorialOrItsDebugSkip)
{
    LoadGraph(R"([{"name": "Attend", "type": "RedDotData_NewbiAttend"}])");
    auto& node = Node("Attend");
    // Attendance is already claimable here, so the tutorial is the only thing that keeps the node
    // dark.
    ASSERT_TRUE(data->UserAttendanceModel()->CanClaimToday());
    EXPECT_FALSE(node.IsNotice()) << "the tutorial is not cleared yet";
    Engine::DataFolder::Current().Preferences().SetInt("Cheat_TutorialSkip", 1);
    // Writing the preference does not go through a player model, so the node is marked dirty
    // before it is asked again.
    node.SetDirty();
    EXPECT_TRUE(node.IsNotice()) << "skipped through the debug options";
    // The skip is taken back first, so the next lit answer can come only from the cleared
    // tutorial.
    Engine::DataFolder::Current().Preferences().SetInt("Cheat_TutorialSkip", 0);
    data->UserTutorialModel()->SetTutorialClear();
    node.SetDirty();
    EXPECT_TRUE(node.IsNotice());

    const auto listener = Engine::New<BadgeListener>();
    node.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    // No dirty call follows: the claim itself has to reach the node and its listener.
    data->UserAttendanceModel()->Claim(DateTime::FromParts(2027, 1, 6));
    EXPECT_EQ(listener->heard, (std::vector<bool> { false })) << "claimed for today";
}

TEST_F(NewcomerAndPatrolRedDotTest, TheLobbyPatrolLightsAfterItsHoursOnlyWhenAskedAgain)
{
    const auto clock = hub->GetEvent<TimeEventChannel>();
    const DateTime taken = DateTime::FromParts(2027, 1, 6, 4);
    // The reward is taken at 04:00 and the clock stands at 11:00, one hour short of the eight the
    // node waits for.
    clock->SetClock(taken.AddHours(7));
    LoadGraph(R"([{"name": "Patrol", "type": "RedDotData_Patrol"}])");
    auto& node = Node("Patrol");
    EXPECT_FALSE(node.IsNotice()) << "never patrolled";
    const auto listener = Engine::New<BadgeListener>();
    node.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    // The node was unlit and stays unlit, but the listener still hears one false, because changing
    // the patrol time makes the node notify.
    data->UserPatrolModel()->SetRecentPatrolRewardTime(taken);
    EXPECT_EQ(listener->heard, (std::vector<bool> { false })) << "seven of the eight hours";

    // The clock reaches 12:00, the full eight hours. Both ticks are raised to show that this node
    // follows neither, so the count stays at the one answer heard earlier.
    clock->SetClock(taken.AddHours(8));
    clock->OnMinuteChanged.Raise(taken.AddHours(8));
    clock->OnHourChanged.Raise(taken.AddHours(8));
    EXPECT_EQ(listener->heard.size(), 1u) << "the hours passing alone light nothing";
    // Evaluates again and tells the listener in one call, which is how the elapsed hours finally
    // show.
    node.SetDirtyAndNotify();
    EXPECT_EQ(listener->heard.back(), true) << "a re-check does";
}

} // namespace
} // namespace Morvane::Template::Testing
