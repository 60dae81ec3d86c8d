/*
 * Follows a bounty from its table row to the payment of its reward. The fixture builds the bounty
 * service on tables whose bounty rows it replaces, and logs what the service raises on its
 * channel; tests that need a battle call Start first. A spawn passes from the service into the
 * simulation, and after some frames the new entity is looked up there and registered with the
 * service. Time-outs and deaths are then reported to the service by direct calls, so a test can
 * repeat a report and check that it counts once.
 */
#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/BountyRules.h"
#include "game/battle/rules/economy/BountyService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/services/RewardManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

constexpr int BattlePoints = 91003; // an in-battle currency the simulation pays itself
// Not one of the battle's own currencies, so it is paid by the reward service.
constexpr int Gold = 90002;

// Keeps the bounty's index from each event. A kill fills two lists because the service raises one
// event with the rewards and another for a bounty killed on any lane.
class BountyLog final : public Engine::Object {
public:
    void Cooldown(const float& seconds) { cooldowns.push_back(seconds); }
    void Killed(const int32_t& idx, const int32_t&, const BountyRewardSet&) { killed.push_back(idx); }
    void AnyKilled(const int32_t& idx, const int32_t&) { anyKilled.push_back(idx); }
    void TimedOut(const int32_t& idx, const int32_t&) { timedOut.push_back(idx); }
    std::vector<float> cooldowns;
    std::vector<int> killed, anyKilled, timedOut;
};

/// Bounties on the shipped tables, a real reward service and a solo battle on the local runner.
class BountyTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        // The tables are owned by the fixture and the locator is global, so TearDown has to remove
        // this entry before the tables are destroyed.
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        // Enemy 5 has its levels listed as 2, 1, 3, so a correct order of levels cannot come from
        // the order of the rows. The one Hard row has to stay out of the Normal groups.
        ApplyTableJson(*tables->GetSpecData<SpecData_Bounty>(), R"([
            {"Idx": 1, "EnemyIndex": 5, "Difficulty_Level": "Normal", "Level": 2, "EnemyHealth": 100,
             "RewardIndex": 91001, "RewardAmount": 30, "EnemySpeed": 1, "Timeout": 2, "CoolTime": 20},
            {"Idx": 2, "EnemyIndex": 5, "Difficulty_Level": "Normal", "Level": 1},
            {"Idx": 3, "EnemyIndex": 3, "Difficulty_Level": "Normal", "Level": 1},
            {"Idx": 4, "EnemyIndex": 5, "Difficulty_Level": "Normal", "Level": 3},
            {"Idx": 5, "EnemyIndex": 1, "Difficulty_Level": "Hard", "Level": 1}])");
        service = Engine::New<BountyService>(tables->GetSpecData<SpecData_Bounty>(),
            tables->GetSpecData<SpecData_PvPBounty>(), tables->GetSpecData<SpecData_InGameCurrencyDef>(),
            hub->GetEvent<BountyEventChannel>(), hub->GetEvent<ToastEventChannel>(),
            Engine::Ref<IRewardService>(rewards), Engine::Ref<ISoundService> {});
        const auto channel = hub->GetEvent<BountyEventChannel>();
        channel->OnBountyCooldownStarted.Subscribe(log.Get(), &BountyLog::Cooldown);
        channel->OnBountyKilled.Subscribe(log.Get(), &BountyLog::Killed);
        channel->OnAnyLaneBountyKilled.Subscribe(log.Get(), &BountyLog::AnyKilled);
        channel->OnBountyTimedOut.Subscribe(log.Get(), &BountyLog::TimedOut);
    }
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        SceneFixture::TearDown();
    }
    // Starts a local battle and returns once the local player is known. It is kept out of SetUp
    // because several tests check what happens while no game runs.
    void Start()
    {
        session = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        auto start = session->StartLocalTutorialSession([](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    // Returns an empty handle if there is no bounty, and the last one visited if there are
    // several. Callers thus check the handle and keep one bounty alive at a time.
    static Lockstep::EntityHandle FindBounty()
    {
        Lockstep::EntityHandle found;
        QuantumViewFrame::Predicted()->ForEach<BountyComponent>(
            [&](Lockstep::EntityHandle entity, const BountyComponent&) { found = entity; });
        return found;
    }

    // Loaded anew for each test, since gtest builds a new fixture every time; rows replaced in one
    // test do not reach the next.
    Engine::Owned<SpecDataService> tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
    Engine::Ref<EventHub> hub;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<QuantumSessionService> session;
    Engine::Owned<BountyService> service;
    Engine::Owned<BountyLog> log = Engine::New<BountyLog>();
};

// The kill count picks the level: 0 kills give level 1 (row 2), 1 kill gives level 2 (row 1), and
// 5 kills stay at the last level, 3 (row 4). The groups come sorted by enemy, so enemy 3 precedes
// 5 although its row stands later.
TEST_F(BountyTest, GroupsFollowTheKillCountUpToTheirLastLevel)
{
    std::vector<BountyGroup> groups;
    BountyGroupResolver::BuildGroups(*tables->GetSpecData<SpecData_Bounty>(), EDifficultyLevel::Normal, groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].EnemyIndex, 3);
    const BountyGroup* five = BountyGroupResolver::FindGroup(groups, 5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->ResolveData(0)->Idx, 2);
    EXPECT_EQ(five->ResolveData(1)->Idx, 1);
    EXPECT_EQ(five->ResolveData(5)->Idx, 4);
    EXPECT_EQ(BountyLevelHelper::GetKillCount(0, 0), 0); // no game runs
}

TEST_F(BountyTest, TheEnemiesAMatchsBountiesCanBringAreThoseOfItsDifficultyOrThePvpOnes)
{
    RuntimeConfig config;
    // The difficulty is passed as the number of the wave stage.
    config.WaveStage = static_cast<int32_t>(EDifficultyLevel::Normal);
    std::vector<int32_t> kinds;
    service->AddEnemyKinds(config, kinds);
    std::ranges::sort(kinds);
    // One entry for each matching row, repeats included: enemy 5 has three Normal rows and appears
    // three times.
    EXPECT_EQ(kinds, (std::vector<int32_t> { 3, 5, 5, 5 }));
    kinds.clear();
    config.WaveStage = static_cast<int32_t>(EDifficultyLevel::Hard);
    service->AddEnemyKinds(config, kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t> { 1 }));

    ApplyTableJson(*tables->GetSpecData<SpecData_PvPBounty>(), R"([{"Idx": 1, "EnemyIndex": 7}])");
    kinds.clear();
    // The stage still says Hard here. That enemy 1 is missing from the result shows that PvP mode
    // ignores the stage bounties altogether.
    config.IsPvpMode = true;
    service->AddEnemyKinds(config, kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t> { 7 }));
}

TEST_F(BountyTest, RewardsTravelAsSimulationCurrencyOnlyForTheBattlesOwnCurrencies)
{
    // Indices and amounts are paired by position. Where the lists differ in length, an amount
    // without an index is dropped, as the shorter case shows.
    const BountyRewardSet three = BountyRewardSet::FromSpec({ BattlePoints, Gold, 7 }, { 50, 20, 1 });
    EXPECT_EQ(three.SecondIndex, Gold);
    EXPECT_TRUE(three.HasSecond());
    EXPECT_FALSE(BountyRewardSet::FromSpec({ BattlePoints }, { 50, 20 }).HasSecond());
    const auto* currencies = tables->GetSpecData<SpecData_InGameCurrencyDef>().get();
    const BountyCurrency points
        = BountyRewardResolver::ResolveQuantumCurrency(BattlePoints, 50, rewards.TryGet(), currencies);
    EXPECT_EQ(points.Type, 3);
    EXPECT_EQ(points.Amount, 50);
    const BountyCurrency gold = BountyRewardResolver::ResolveQuantumCurrency(Gold, 20, rewards.TryGet(), currencies);
    // Type 0 with amount 0 tells the simulation to pay nothing; the gold has to come from the
    // reward service instead.
    EXPECT_EQ(gold.Type, 0);
    EXPECT_EQ(gold.Amount, 0);
}

TEST_F(BountyTest, ASummonCoolsDownOnceTimesOutInTheSimulationAndAKillPaysWhatTheSimulationDoesNot)
{
    Start();
    service->SpawnBounty(*tables->GetSpecData<SpecData_Bounty>()->GetBountyData(1), 0, 0);
    // The cooldown is announced by the call itself, before any frame has run.
    EXPECT_EQ(log->cooldowns, std::vector<float> { 20.0f });
    Ticks(4);
    const Lockstep::EntityHandle bounty = FindBounty();
    ASSERT_TRUE(bounty);
    // Links the simulation's entity to the summoned bounty. Later reports name the entity, so
    // without this step the service could not match them.
    service->TryRegisterBountyEntity(bounty);
    EXPECT_TRUE(service->IsActiveBounty(bounty));
    // The simulation's own report of the cooldown follows; the summon already announced it.
    service->OnBountyCooldownStarted(0, 20.0f);
    service->OnBountyCooldownStarted(1, 20.0f);
    EXPECT_EQ(log->cooldowns.size(), 1u);

    std::vector<EventBountyTimedOutEvent> timeouts;
    auto subscription = QuantumViewFrame::Events().Subscribe<EventBountyTimedOutEvent>(
        [&](const EventBountyTimedOutEvent& e) { timeouts.push_back(e); });
    // 250 frames of 0.1 s make 25 s, beyond the bounty's 2 s of life and the 20 s cooldown, so a
    // second summon is possible afterwards.
    Ticks(250, 0.1); // past the time-out and the cooldown of 20 s
    ASSERT_EQ(timeouts.size(), 1u);
    service->OnBountyTimedOut(timeouts[0].Entity, timeouts[0].BountyIdx, timeouts[0].PlayerIndex);
    service->OnBountyTimedOut(timeouts[0].Entity, timeouts[0].BountyIdx, timeouts[0].PlayerIndex);
    EXPECT_EQ(log->timedOut, std::vector<int> { 1 }); // a second report of a bounty no longer live raises nothing
    EXPECT_FALSE(service->IsActiveBounty(bounty));

    // A kill: the battle points are the simulation's to pay, the gold goes through the reward service.
    ApplyTableJson(*tables->GetSpecData<SpecData_Bounty>(),
        R"([{"Idx": 9, "EnemyIndex": 5, "Difficulty_Level": "Normal", "Level": 1, "RewardIndex": 90002,
             "RewardAmount": 20, "EnemyHealth": 100000, "EnemySpeed": 0.1, "Timeout": 60, "CoolTime": 1}])");
    // Health of 100000 and a time-out of 60 keep this bounty standing, so its end comes from the
    // reports below and not from the battle.
    service->SpawnBounty(*tables->GetSpecData<SpecData_Bounty>()->GetBountyData(9), 0, 0);
    Ticks(4);
    const Lockstep::EntityHandle second = FindBounty();
    ASSERT_TRUE(second);
    service->TryRegisterBountyEntity(second);
    // Empties the list so that it holds nothing but what the kill pays.
    rewards->Clear();
    // The same death is reported twice. The first report takes the bounty off the live ones, so
    // the second pays nothing: 20 gold, not 40.
    service->OnEnemyDied(second, 0);
    service->OnEnemyDied(second, 0);
    EXPECT_EQ(log->killed, std::vector<int> { 9 });
    EXPECT_EQ(log->anyKilled, std::vector<int> { 9 });
    EXPECT_EQ(rewards->GetRewardList(), (RewardList { { Gold, 20 } }));
}

} // namespace
} // namespace Morvane::Template
