/*
 * Checks the rewards for clearing waves, the milestones for the best wave reached, and the count
 * of time-outs in a row. The recorders listen on the wave channel between RegisterEvent and
 * UnRegisterEvent, so the tests raise channel events and then read the wallet or the season. The
 * milestone service is driven by the season's best wave instead, and reports its changes through
 * OnProgressChanged.
 */
#include "IdleFixture.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/idle/IdleRetryFailRecorder.h"
#include "game/idle/IdleWaveReachRewardService.h"
#include "game/idle/IdleWaveRewardRecorder.h"
#include "game/idle/IdleWaveRewardService.h"
#include "game/tables/idle/SpecData_IdleWaveReachReward.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"

#include <numeric>

namespace Morvane::Template {
namespace {

class Listener final : public Engine::Object {
public:
    void Changed() { ++calls; }
    int calls = 0;
};

class IdleWaveRewardTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        waves = Engine::New<IdleWaveRewardService>(data, tables->Manager(), wallet.Get());
        reach = Engine::New<IdleWaveReachRewardService>(
            data, tables->Manager(), Engine::Ref<IRewardService>(rewards.Get()));
        channel = hub->GetEvent<WaveEventChannel>();
    }
    void TearDown() override
    {
        // Both services were built from the fixture's data, tables, wallet and rewards, so they go
        // before the fixture takes those down.
        reach.Reset();
        waves.Reset();
        IdleFixture::TearDown();
    }
    std::vector<int> Display()
    {
        // The 99 put in beforehand shows that GetDisplayWaves replaces the list's contents and
        // does not append to them.
        std::vector<int> list { 99 };
        waves->GetDisplayWaves(list);
        return list;
    }
    static std::vector<int> Range(int first, int last)
    {
        // Both ends count, hence the + 1: 50 to 69 makes 20 entries.
        std::vector<int> list(static_cast<size_t>(last - first + 1));
        std::iota(list.begin(), list.end(), first);
        return list;
    }

    Engine::Owned<IdleWaveRewardService> waves;
    Engine::Owned<IdleWaveReachRewardService> reach;
    Engine::Ref<WaveEventChannel> channel;
};

TEST_F(IdleWaveRewardTest, AWaveIsPaidOnceAndCountsEveryWaveBelowItAsClaimed)
{
    const auto recorder = Engine::New<IdleWaveRewardRecorder>(waves.Get());
    recorder->RegisterEvent();
    channel->IdleWaveClear(5, false);
    channel->IdleWaveClear(5, false);
    EXPECT_EQ(wallet->Get(Coin), 45) << "the shipped wave-5 row";
    EXPECT_EQ(Granted("IdleWaveFirstClear_5", Point), 1);
    channel->IdleWaveClear(8, false);
    // The jump from 5 to 8 pays 60 more and moves the last claimed wave to 8, so 7 can no longer
    // be claimed.
    EXPECT_EQ(wallet->Get(Coin), 45 + 60);
    EXPECT_TRUE(waves->IsClaimed(6));
    EXPECT_FALSE(waves->TryClaim(7));
    recorder->UnRegisterEvent();
    channel->IdleWaveClear(9, false);
    EXPECT_EQ(waves->LastClaimedWave(), 8);
}

TEST_F(IdleWaveRewardTest, TheDisplayedWavesNeverRunPastTheLastWave)
{
    EXPECT_EQ(Display(), Range(1, 20));
    waves->TryClaim(50);
    EXPECT_EQ(Display(), Range(50, 69));
    waves->TryClaim(95);
    // Twenty waves from 95 would end at 114, so the window slides back to end at 100 and starts at
    // 81.
    EXPECT_EQ(Display(), Range(81, 100));
    Rows<SpecData_IdleWaveSpawn>(R"([{"Wave": 1}, {"Wave": 12}])");
    // With only 12 waves in the table the window shrinks to 12, though wave 95 is still the last
    // claimed.
    EXPECT_EQ(Display(), Range(1, 12));
}

TEST_F(IdleWaveRewardTest, MilestonesOpenWithTheClearedWaveAndClaimAllGrantsThemTogether)
{
    const auto listener = Engine::New<Listener>();
    reach->OnProgressChanged().Subscribe(listener.Get(), &Listener::Changed);
    const auto& rows = reach->GetSortedDatas();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_FALSE(reach->HasClaimable());
    Season().UpdatePatrolBestWave(30); // wave 29 cleared
    EXPECT_EQ(reach->GetState(*rows[2]), EIdleWaveReachRewardState::Locked);
    Season().UpdatePatrolBestWave(31);
    EXPECT_EQ(reach->GetState(*rows[2]), EIdleWaveReachRewardState::Claimable);
    EXPECT_EQ(listener->calls, 2) << "the best wave rising";

    EXPECT_TRUE(reach->TryClaim(*rows[0]));
    EXPECT_FALSE(reach->TryClaim(*rows[0]));
    EXPECT_FALSE(reach->TryClaim(*rows[3]));
    // The first milestone is already claimed and the fourth still locked, which leaves the second
    // and third.
    EXPECT_EQ(reach->ClaimAll(), 2);
    EXPECT_EQ(reach->ClaimAll(), 0);
    EXPECT_EQ(reach->GetState(*rows[1]), EIdleWaveReachRewardState::Claimed);
    EXPECT_EQ(Granted(IdleWaveReachRewardService::REWARD_REASON, rows[0]->RewardIdx),
        rows[0]->RewardAmount + rows[1]->RewardAmount + rows[2]->RewardAmount);
    // Two rises of the best wave, one single claim and one ClaimAll make 4: claiming two rows
    // together is heard once, and refused or empty claims are not heard.
    EXPECT_EQ(listener->calls, 4);
    reach->OnProgressChanged().Unsubscribe(listener.Get(), &Listener::Changed);
    Season().UpdatePatrolBestWave(60);
    EXPECT_EQ(listener->calls, 4);
}

TEST_F(IdleWaveRewardTest, TimeOutsInARowAtOneWaveAreCountedUntilItIsCleared)
{
    const auto recorder = Engine::New<IdleRetryFailRecorder>(data);
    recorder->RegisterEvent();
    channel->IdleWaveTimeOver(40, true);
    channel->IdleWaveTimeOver(40, true);
    EXPECT_EQ(Season().GetRetryFailCount(), 2);
    channel->IdleWaveTimeOver(41, false);
    EXPECT_EQ(Season().GetRetryFailWave(), 41);
    // Another wave starts its own count: two time-outs at 40 gave 2, the first at 41 gives 1.
    EXPECT_EQ(Season().GetRetryFailCount(), 1);
    channel->IdleWaveClear(40, false);
    EXPECT_EQ(Season().GetRetryFailWave(), 41) << "a lower wave leaves it";
    channel->IdleWaveClear(41, false);
    EXPECT_EQ(Season().GetRetryFailWave(), 0);
    EXPECT_EQ(Season().GetRetryFailCount(), 0);
    recorder->UnRegisterEvent();
}

} // namespace
} // namespace Morvane::Template
