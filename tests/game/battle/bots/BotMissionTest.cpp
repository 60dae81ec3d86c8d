/*
 * Plays bot missions against a real local simulation and checks that progress and rewards survive
 * in its frames. The fixture starts a session, puts slot 1 under bot control and supplies mission
 * and currency tables. Trackers are then told of sells and gambles and ticked alongside the scene,
 * and the results are read back from the verified frame, since the simulation pays the rewards.
 * The last test needs no match and checks only how reward amounts are converted.
 */
#include "engine/base/BaseFixture.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameMission.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

/// A local bot match whose partner slot (1) is under bot control, with a mission table of the tests' own.
class BotMissionTest : public Engine::Testing::SceneFixture {
protected:
    // The order matters: the tables are in place before the session starts, and the session runs a
    // few frames before the control command is sent to its game. Six more frames let the command
    // take effect before a test begins.
    void SetUp() override
    {
        BaseFixture::SetUp();
        session = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        specs->SpecDataList({ missions, currencies });
        calculator->SetSpecDataManager(specs);
        auto start
            = session->StartLocalBotSession(1, [](RuntimeConfig& config) { Testing::SoloBattle(config, 500); }, {});
        Ticks(6);
        SwitchSlotControlCommand toBot;
        toBot.SlotIndex = 1;
        toBot.TargetMode = 1; // bot control
        QuantumViewFrame::RunningGame()->Send(0, toBot);
        Ticks(6);
    }
    std::unique_ptr<BotContext> NewContext()
    {
        return std::make_unique<BotContext>(1, BotBehaviorProfile {}, BotPerception(1), BotInventory {}, BotMemory {},
            specs, Engine::Ref<IMapService>(), Engine::Ref<StatCalculator>(calculator), 7, 100);
    }
    /// Ticks the tracker every frame for a few seconds, as the bot's tick would.
    void Play(BotMissionTracker& tracker, int frames)
    {
        // The tracker runs before the scene in each step, so whatever it sends can be picked up by
        // the frame that follows.
        for (int i = 0; i < frames; ++i) {
            tracker.Tick();
            Tick();
        }
    }
    static int64_t PartnerCoins()
    {
        return PlayerResourceMutation::ReadCoin(*QuantumViewFrame::Verified(), 1).FloorToInt();
    }
    static int StoredCount(int ordinal)
    {
        // Takes the mission's zero-based position, not its MissionIndex: ordinal 1 is the sell
        // mission with index 2.
        return MissionCheckpointReader::ReadCount(*QuantumViewFrame::Verified(), 1, ordinal);
    }

    // Row 3 is hidden and row 4 has no type, which leaves missions 1, 2 and 5. The reward amounts
    // differ, so a wrong payment shows in the balance: paying mission 1 by mistake would give 507
    // coins.
    std::shared_ptr<SpecData_InGameMission> missions = TableFrom<SpecData_InGameMission>(R"([
        {"MissionIndex": 1, "MissionType": "CollectCoin", "Value": [100], "RewardIndex": 90001, "RewardAmount": 7},
        {"MissionIndex": 2, "MissionType": "SellCount", "Value": [2], "RewardIndex": 90001, "RewardAmount": 50},
        {"MissionIndex": 3, "MissionType": "SellCount", "Value": [9], "Hidden_Open": true},
        {"MissionIndex": 4, "MissionType": "None", "Value": [1]},
        {"MissionIndex": 5, "MissionType": "GambleTryCount", "Value": [1], "RewardIndex": 90002, "RewardAmount": 3}])");
    std::shared_ptr<SpecData_InGameCurrencyDef> currencies = TableFrom<SpecData_InGameCurrencyDef>(R"([
        {"CurrencyIdx": 90001, "CurrencyType": "Coin"}, {"CurrencyIdx": 90002, "CurrencyType": "MagicStone"}])");
    std::shared_ptr<SpecDataManager> specs = std::make_shared<SpecDataManager>();
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    Engine::Ref<QuantumSessionService> session;
};

TEST_F(BotMissionTest, RewardsArePaidOnceBySimulationAndWhatTheSlotAlreadyHadPaysNothing)
{
    auto context = NewContext();
    BotMissionTracker tracker(*context, 1, Engine::Ref<StatCalculator>(calculator));
    ASSERT_EQ(tracker.Missions().size(), 3u) << "hidden rows and rows without a type are not tracked";
    // The first ticks take stock of what the slot already has. A goal met at that point is cleared
    // without a reward, so a newly created tracker cannot pay for old progress.
    Play(tracker, 10);
    EXPECT_TRUE(tracker.IsCleared(1)) << "500 coins at the start already meet the goal";
    EXPECT_EQ(PartnerCoins(), 500) << "and pay nothing";

    // Two sells reach the goal of 2 and one gamble reaches the goal of 1. The slot should end with
    // 500 + 50 coins and 3 magic stones.
    tracker.NotifySell();
    tracker.NotifySell();
    tracker.NotifyGamble(false, ESpellGrade::Rare);
    Play(tracker, 30);
    EXPECT_TRUE(tracker.IsCleared(2));
    EXPECT_TRUE(tracker.IsCleared(5));
    EXPECT_EQ(PartnerCoins(), 550) << "the sell mission's 50 coins land once";
    EXPECT_EQ(PlayerResourceMutation::ReadMagicStone(*QuantumViewFrame::Verified(), 1).FloorToInt(), 3);
    // A reward sent again must not be paid again, so the balance has to stay at 550 and not reach
    // 600.
    Play(tracker, 150); // pending rewards are resent every 2 s until the frame shows them
    EXPECT_EQ(PartnerCoins(), 550);
    EXPECT_EQ(StoredCount(1), 2) << "the sell count is kept by the simulation";
}

TEST_F(BotMissionTest, AClientTakingTheSlotOverGoesOnFromTheStoredCounts)
{
    {
        // The inner scope destroys the first tracker and its context. The second one starts with
        // an empty memory and can know of the earlier sell only through the simulation.
        auto context = NewContext();
        BotMissionTracker first(*context, 1, Engine::Ref<StatCalculator>(calculator));
        Play(first, 2);
        first.NotifySell();
        // Runs long enough for the count to reach the verified frame. The assertion after it
        // guards the rest of the test, which means nothing without a stored count.
        Play(first, 150);
        ASSERT_EQ(StoredCount(1), 1);
    }
    auto context = NewContext();
    BotMissionTracker next(*context, 1, Engine::Ref<StatCalculator>(calculator));
    Play(next, 2);
    // Accumulated takes the MissionIndex, unlike StoredCount, so 2 here and ordinal 1 above are
    // the same mission. The restored 1 plus one more sell meets the goal of 2.
    EXPECT_EQ(next.Accumulated(2), 1);
    next.NotifySell();
    Play(next, 30);
    EXPECT_TRUE(next.IsCleared(2));
    // One payment of 50 on top of the starting 500: the handover neither loses the sell reward nor
    // pays for the coins the slot began with.
    EXPECT_EQ(PartnerCoins(), 550);
}

TEST(BotMissionRewardTest, RewardsTravelAsBasisPoints)
{
    const auto currencies = TableFrom<SpecData_InGameCurrencyDef>(R"([
        {"CurrencyIdx": 90001, "CurrencyType": "Coin"}, {"CurrencyIdx": 90002, "CurrencyType": "MagicStone"},
        {"CurrencyIdx": 90003, "CurrencyType": "PvpBattlePoint"}])");
    const BotMissionRewardCalculator rewards(1, {}, currencies);
    // One unit is 10000 basis points, so 50 coins become 500000. The currency's type decides
    // whether the amount lands in the coin or the stone field.
    EXPECT_EQ(rewards.Compute(90001, 50).CoinBp, 500000);
    EXPECT_EQ(rewards.Compute(90002, 3).StoneBp, 30000);
    // A currency that is neither coin nor magic stone yields 0 in both fields, and an index
    // without a row yields 0 as well.
    EXPECT_EQ(rewards.Compute(90003, 3).CoinBp + rewards.Compute(90003, 3).StoneBp, 0);
    EXPECT_EQ(rewards.Compute(99999, 3).CoinBp, 0);
    // In binary floating point 1.1 * 50 comes out slightly above 55, yet the result must be
    // exactly 550000. The float 0.05 is inexact too and must give 500.
    EXPECT_EQ(BotMissionRewardCalculator::ToBp(1.1 * 50), 550000);
    EXPECT_EQ(BotMissionRewardCalculator::ToBp(0.05f), 500);
}

} // namespace
} // namespace Morvane::Template
