/*
 * Checks how a PvP match finds its empty lanes, hands them to bots and chooses its banned heroes.
 * The rules come first, on a count alone and on frames stepped by a local simulator without any
 * relay. The last fixture then runs the whole path in a relay room: the master's session starts,
 * the watcher fills the lanes and sends the bans, the presence tracker attaches brains, and a
 * registrar binds hero levels to the bot lanes. Lanes are counted from 0 here, while player
 * numbers start at 1.
 */
#include "SourceDir.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPresenceTracker.h"
#include "game/battle/rules/session/PvpBotFillWatcher.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/rules/session/RemotePlayerStatRegistrar.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PvpBanResolver.h"
#include "lockstep/Simulator.h"
#include "relay/RelayClient.h"
#include "server/relay/RelayServer.h"
#include "simulation/MatchDefinition.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace Morvane::Template {
namespace {

constexpr uint8_t ControlModeBot = 1;

TEST(PvpBotFillRulesTest, RecordingsAreFetchedForAtMostThreeLanesLeftByTheRoomsHumans)
{
    // The expected counts fit the empty lanes, limited by four less the players and never above
    // three.
    struct Case {
        int emptyLanes, activePlayers, expected;
    };
    // Two cases show the limits: with no players four lanes would be free, yet the answer stays 3,
    // and with five players four less five is below zero, so the answer is 0 despite two empty
    // lanes.
    for (const Case c :
        { Case { 2, 2, 2 }, Case { 3, 1, 3 }, Case { 3, 0, 3 }, Case { 1, 3, 1 }, Case { 0, 2, 0 }, Case { 2, 5, 0 } })
        EXPECT_EQ(PvpBotFillWatcher::ReplayCount(c.emptyLanes, c.activePlayers), c.expected)
            << c.emptyLanes << " lanes, " << c.activePlayers << " players";
}

/// A PvP frame whose lanes 0 and 2 hold players, of a match of seed 0 unless `Open` makes another.
class PvpFrameTest : public ::testing::Test {
protected:
    void SetUp() override { Open(0); }
    // May be called again within a test. Each call builds a new match, so nothing of the previous
    // seed remains in the frame.
    void Open(int32_t seed)
    {
        auto config = std::make_shared<RuntimeConfig>();
        config->IsPvpMode = true;
        config->Seed = seed;
        // The old frame is dropped before the simulator that made it is replaced.
        frame.reset();
        simulator = std::make_unique<Lockstep::Simulator>(std::make_shared<MatchDefinition>(), config);
        frame = std::make_unique<Lockstep::Frame>(simulator->CreateFrame());
        simulator->Initialize(*frame, nullptr);
        auto picker = std::make_shared<RuntimePlayer>();
        picker->BanHeroIdx = 20500;
        // The player data is handed over before the step that adds the players.
        simulator->SetPlayerData(0, picker);
        simulator->SetPlayerData(2, std::make_shared<RuntimePlayer>()); // no pick of its own
        Lockstep::TickInput input;
        // One bit for each lane: bits 0 and 2 are set, matching the two lanes that were given data
        // above.
        input.AddedPlayers = 0b101;
        simulator->Step(*frame, input, nullptr, false);
    }
    // Declared before the frame, so the frame is destroyed first.
    std::unique_ptr<Lockstep::Simulator> simulator;
    std::unique_ptr<Lockstep::Frame> frame;
};

TEST_F(PvpFrameTest, EmptyLanesAreThoseWithoutPlayerOrBotAndNeverTheOwnLane)
{
    EXPECT_EQ(PvpBotFillWatcher::CollectEmptyLanes(*frame, 0), (std::vector<int> { 1, 3 }));
    // Seen from lane 3, lanes 0 and 2 hold players and 3 is the caller's own although it is empty,
    // which leaves lane 1.
    EXPECT_EQ(PvpBotFillWatcher::CollectEmptyLanes(*frame, 3), (std::vector<int> { 1 }));
}

TEST_F(PvpFrameTest, BansComeFromThePicksTheTopBaseHeroAndRandomOnesForEmptyLanesWithoutRepeats)
{
    // A repeat among the random draws turns up with some seeds and not with others, so one seed
    // would not be enough.
    for (int32_t seed = 0; seed < 20; ++seed) {
        Open(seed);
        std::array<int32_t, 3> bans {};
        PvpBanResolver::Resolve(*frame, { 20100, 20300 }, bans);
        // Candidates: 20500 (a pick), 20100 (no pick: the first base hero), and one random base hero per empty
        // lane; whatever is drawn first of a repeat, every ban is distinct.
        EXPECT_TRUE(std::count(bans.begin(), bans.end(), 20500) == 1);
        EXPECT_TRUE(std::count(bans.begin(), bans.end(), 20100) == 1);
        EXPECT_NE(bans[0], bans[1]);
        EXPECT_NE(bans[1], bans[2]);
        EXPECT_NE(bans[0], bans[2]);
    }
    // Without base heroes neither the missing pick nor the empty lanes can supply a ban. One place
    // holds 20500 and the other two hold -1, the mark of a ban left open.
    std::array<int32_t, 3> none {};
    PvpBanResolver::Resolve(*frame, {}, none);
    EXPECT_EQ(std::count(none.begin(), none.end(), -1), 2) << "only the pick is left without base heroes";
}

TEST_F(PvpFrameTest, BansFollowTheMatchsSeedWhateverElseDrewRandomNumbersMeanwhile)
{
    const std::vector<int> heroes { 20100, 20300, 20600, 20700, 20900 };
    std::array<int32_t, 3> first {}, again {};
    PvpBanResolver::Resolve(*frame, heroes, first);
    // As many draws as a matching's waits or a screen's animations happen to take before the lanes are filled.
    for (int i = 0; i < 7; ++i)
        Engine::Random::Shared().NextUInt32();
    // Same frame and same heroes as the first call. Equal results show that the draws come neither
    // from the shared generator nor from a state that the first call moved on.
    PvpBanResolver::Resolve(*frame, heroes, again);
    EXPECT_EQ(first, again);

    // The arrays compare place by place, so the same three heroes in another order count as a
    // different result.
    std::set<std::array<int32_t, 3>> seen;
    for (int32_t seed = 1; seed <= 8; ++seed) {
        Open(seed);
        std::array<int32_t, 3> bans {};
        PvpBanResolver::Resolve(*frame, heroes, bans);
        seen.insert(bans);
    }
    // One result for all eight seeds would mean that the seed is ignored. More than two are asked
    // for, not eight, since different seeds may agree.
    EXPECT_GT(seen.size(), 2u) << "the seed picks among the candidates";
}

/// The master client alone in a PvP room of the in-process relay.
class PvpBotFillTest : public Testing::RelayMatchFixture {
protected:
    void SetUp() override
    {
        RelayMatchFixture::SetUp();
        // The PvP match is state of the whole process: it is set before any session starts and
        // cleared in TearDown, so that later tests don't run as PvP.
        PvpMatchSession::SetActive(0);
    }
    void TearDown() override
    {
        PvpMatchSession::Clear();
        PhotonMatchSession::Clear();
        RelayMatchFixture::TearDown();
        GlobalServiceLocator::Instance().Unregister<StatCalculator>();
    }
    Engine::Owned<Relay::RelayClient> client;
};

TEST_F(PvpBotFillTest, TheMasterAloneHandsTheThreeOtherLanesToBotsAndSendsTheBans)
{
    client = JoinRoom("master", "pvp", 6);
    PhotonMatchSession::SetClient(Engine::Ref<Relay::RelayClient>(client));
    auto start = service->StartSession(client, [](RuntimeConfig& config) { config.IsPvpMode = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return start.IsDone() && LocalPlayerSlotResolver::IsResolved(); }));
    // The master client runs the lanes' bots as the presence tracker attaches them.
    auto botStats = Engine::New<StatCalculator>();
    // Has to precede the hero manager's Initialize, which is passed null and so gets no calculator
    // directly.
    GlobalServiceLocator::Instance().Register<StatCalculator>(botStats.Get());
    auto heroes = Engine::SceneManager::ActiveScene().CreateRoot("heroes")->AddComponent<HeroManager>();
    auto heroesReady = heroes->Initialize(nullptr);
    const auto tracker
        = Engine::SceneManager::ActiveScene().CreateRoot("presence")->AddComponent<MatchPresenceTracker>();
    tracker->Initialize(service, client, {}, {},
        std::make_shared<BotProfileResolver>(BotProfileResolver::LoadAsset(MorvaneSourceDir() / "content")));

    const auto watcher = Engine::SceneManager::ActiveScene().CreateRoot("fill")->AddComponent<PvpBotFillWatcher>();
    watcher->Begin();
    // The second call must not start another fill.
    watcher->Begin(); // once per match
    // The applied bans serve as the sign that the fill is done. The lane modes are read right
    // after without a further wait, so the lanes must have switched by the time the bans are in.
    ASSERT_TRUE(
        RunUntil([&] { return QuantumViewFrame::Verified() && Globals(*QuantumViewFrame::Verified()).PvpBanApplied; }));
    // Read only until the next RunUntil, which moves the match on.
    const Lockstep::Frame& frame = *QuantumViewFrame::Verified();
    // Turns the player number into a lane: player 1 has lane 0.
    const int own = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    // Checks both directions at once: another lane must be a bot's, and the own lane must not be.
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ(PlayerResourceMutation::ReadSlotControlMode(frame, lane) == ControlModeBot, lane != own)
            << "lane " << lane;
    EXPECT_TRUE(Globals(frame).PvpBotOwners[1].DocumentId.View().empty()) << "no backend: the bots play on their own";
    // A lane in bot mode does not yet have a brain. The tracker attaches it separately, so this
    // needs its own wait.
    EXPECT_TRUE(RunUntil([&] {
        for (int lane = 0; lane < 4; ++lane)
            if (lane != own && !tracker->HasLocalBot(lane))
                return false;
        return true;
    })) << "a brain plays every bot lane";

    // Every client binds the bot lanes: without a recorded owner, to the persona the match seed gives the lane.
    auto resolver = std::make_shared<BotProfileResolver>();
    // The sole persona in the collection, so the seed's choice can't matter. Its level of 9
    // differs from the 1 expected for the own lane, which shows which lanes were bound.
    BotProfileData persona;
    persona._nickname = "Lane bot";
    persona._heroLevels = { { 20100, 9 } };
    resolver->_pvpProfileCollection._profiles = { persona };
    auto store = Engine::New<PvpBotOwnerStore>(Engine::New<PvpBotOwnerFetcher>(Engine::New<PvpBotScriptApi>()));
    auto calculator = Engine::New<StatCalculator>();
    auto registrar = Engine::New<RemotePlayerStatRegistrar>();
    registrar->Initialize(calculator, nullptr, Engine::Ref<IQuantumSessionService>(service.Get()), resolver, store);
    // Called by hand, because this registrar was made long after the match had started.
    registrar->HandleGameStarted();
    // The registrar leaves the player's own lane alone, so the calculator answers 1 there, while
    // the three bot lanes have the persona's level.
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ(calculator->GetHeroLevel(20100, lane), lane == own ? 1 : 9) << "lane " << lane;
    EXPECT_EQ(store->GetState(2), EPvpBotOwnerState::None);
    // The registrar was given the session service, so it is disposed of before that session is
    // stopped.
    registrar->Dispose();
    auto stop = service->StopSession();
    RunUntil([&] { return stop.IsDone(); }, nullptr, 5);
}

} // namespace
} // namespace Morvane::Template
