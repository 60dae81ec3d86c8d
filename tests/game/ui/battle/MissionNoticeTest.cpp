/*
 * Clears missions and spawns reward notices in a real battle HUD, then checks by ticks how long
 * each one stays. The spawner's notices come from a pool, which, like the reward service, is
 * registered before the HUD is built. The number of shown notices is read from that pool, so a
 * notice counts as gone once it is handed back.
 */
#include "HudFixture.h"
#include "engine/base/Time.h"
#include "game/services/RewardManager.h"
#include "game/ui/battle/UI_MissionNotice.h"
#include "game/ui/battle/UI_MissionNoticeSpawner.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

constexpr const char* NoticeKey = "ui/battle/MissionNotice";

/// The battle HUD's notice spawner over the real pool and reward service.
class MissionNoticeTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        auto& scene = Engine::SceneManager::ActiveScene();
        pool = scene.CreateRoot("pool")->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        const auto rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        hud = Build("ui/battle/BattleHud");
        Tick();
        spawner = Find(*hud, "missionNotices")->GetComponent<UI_MissionNoticeSpawner>();
        spawner->InitializeSpawner();
    }
    void TearDown() override
    {
        // The scale is global: the first test leaves it at 2, and at that speed a later test's
        // notices would go after 90 ticks instead of 180.
        Engine::Time::SetTimeScale(1);
        HudFixture::TearDown();
    }
    int Shown() const { return pool->GetActiveCount(NoticeKey); }

    Engine::Ref<PoolManager> pool;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_MissionNoticeSpawner> spawner;
};

TEST_F(MissionNoticeTest, EachNoticeLeavesThreeGameSecondsAfterItsOwnShowAndOnlyForAReward)
{
    spawner->HandleMissionCleared(1, 1, 50);
    spawner->HandleMissionCleared(2, 1, 20);
    spawner->HandleMissionCleared(3, 1, 0); // nothing to show
    Ticks(2);
    ASSERT_EQ(Shown(), 2);
    EXPECT_EQ(TextOf(*hud, "noticeRewardAmount"), "+50");
    Ticks(60);
    spawner->Spawn(1, 5);
    Ticks(2);
    EXPECT_EQ(Shown(), 3);
    Ticks(120); // 3 s after the first two
    EXPECT_EQ(Shown(), 1);
    Engine::Time::SetTimeScale(2); // the last one's remaining second of game time passes in half a second
    // At 60 ticks a second the last notice is 122 ticks old here. 26 ticks at double speed make it
    // 174, short of the 180 that are three seconds; 6 more make it 186.
    Ticks(26);
    EXPECT_EQ(Shown(), 1);
    Ticks(6);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(MissionNoticeTest, ANoticeSwitchedOffEarlyGoesBackOnceAndItsTimerDoesNothing)
{
    spawner->Spawn(1, 5);
    Ticks(2);
    ASSERT_EQ(Shown(), 1);
    const auto notice = Find(*hud, "noticeRewardAmount")->GetComponentInParent<UI_MissionNotice>();
    notice->GetNode().SetActive(false);
    EXPECT_TRUE(notice->IsReleased());
    EXPECT_EQ(Shown(), 0);
    spawner->Spawn(1, 7); // the pooled notice shows again, with a timer of its own
    Ticks(2);
    EXPECT_EQ(Shown(), 1);
    // 172 ticks after the second spawn the notice still stands; at 184 its own three seconds are
    // over.
    Ticks(170);
    EXPECT_EQ(Shown(), 1);
    Ticks(12);
    EXPECT_EQ(Shown(), 0);
}

} // namespace
} // namespace Morvane::Template
