/*
 * Follows a mission score on its way to a granted portrait. Scores go into the mission score
 * model, the watcher leaves the granting to the next frame, the granter checks the profile table,
 * and the reward manager reports the grants to the log. The fixture builds that chain in order:
 * tables, hub, player data, rewards, granter. Tick stands for one frame, so a check made before it
 * sees scores without grants.
 */
#include "engine/base/BaseFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEventHub.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/ModelTesting.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/profile/ProfileMissionGrantWatcher.h"
#include "game/player/profile/ProfileMissionGranter.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/RewardManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {
namespace {

using Strings = std::vector<std::string>;

/// The player data and the reward service on the shipped tables, with two portraits earned by mission 7.
class ProfileMissionTest : public Engine::Testing::BaseFixture, protected Testing::UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The first row is a default with no mission. The other two follow mission 7 with targets
        // 10 and 20, so a score can reach one and not the other.
        ApplyTableJson(*profiles,
            R"([{"idx":1,"ProfileType":"Profile","ProfileIndex":41001,"IsDefault":true},)"
            R"({"idx":2,"ProfileType":"Profile","ProfileIndex":41002,"MissionIdx":7,"TargetValue":10},)"
            R"({"idx":3,"ProfileType":"Profile","ProfileIndex":41003,"MissionIdx":7,"TargetValue":20}])");
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        // Has to finish before the lines below, which take the models out of data.
        Run(StartNewPlayer(folder / "device", data));
        rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        Run(rewards->Initialize(data));
        rewards->OnRewardGrantedWithSource().Subscribe(log.Get(), &Log::Granted);
        granter = std::make_shared<ProfileMissionGranter>(
            profiles, data->UserProfileModel(), data->UserMissionScoreModel(), Engine::Ref<IRewardService>(rewards));
    }
    // The locator is a shared instance, so it must be cleared or the registration made in SetUp
    // would carry over into the next test.
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        dataFolder.reset();
        BaseFixture::TearDown();
    }
    // Gives a task one frame and requires it to be done by then. A failed ASSERT leaves only this
    // helper, so the caller would go on.
    static void Run(const Engine::Task<>& task)
    {
        Tick();
        ASSERT_TRUE(task.IsDone());
    }

    struct Log : Engine::Object {
        Strings granted;
        // Keeps the item index and the reason out of the five arguments, giving text such as 41002
        // ProfileMissionClear_7.
        void Granted(
            const int32_t& index, const int64_t&, const int64_t&, const std::string&, const std::string& reason)
        {
            granted.push_back(std::to_string(index) + " " + reason);
        }
    };

    Engine::Testing::TemporaryFolder folder;
    // The granter and the watcher are given this same table, so the rows applied in SetUp are the
    // ones they work with.
    std::shared_ptr<SpecData_UserProfile> profiles = tables->GetSpecData<SpecData_UserProfile>();
    Engine::Owned<Log> log = Engine::New<Log>();
    Engine::Ref<EventHub> hub;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<RewardManager> rewards;
    std::shared_ptr<ProfileMissionGranter> granter;
};

TEST_F(ProfileMissionTest, ReachingAMissionScoreGrantsItsItemsOnceInTheNextFrame)
{
    auto watcher = Engine::New<ProfileMissionGrantWatcher>();
    watcher->Initialize(granter, profiles, data->UserMissionScoreModel());
    auto scores = data->UserMissionScoreModel();
    scores->AddMissionScore(3, 50); // no profile row follows mission 3
    Tick();
    EXPECT_TRUE(log->granted.empty());

    for (int i = 0; i < 4; ++i)
        scores->AddMissionScore(7, 3); // 12 in one frame: one grant
    EXPECT_TRUE(log->granted.empty());
    // The score of 12 passes the target of 10 but not that of 20, so 41002 comes and 41003 waits.
    Tick();
    EXPECT_EQ(log->granted, Strings { "41002 ProfileMissionClear_7" });
    EXPECT_TRUE(data->UserProfileModel()->IsOwned(41002));
    // Owning the item ends its grant, even though the score still meets the target.
    EXPECT_FALSE(granter->IsGrantable(profiles->GetByProfileIndex(41002).Get()));
    EXPECT_FALSE(granter->IsGrantable(profiles->GetByProfileIndex(41001).Get())); // a default

    // The score is now 22, enough for 41003, but the watcher is disposed of before the frame that
    // would grant it.
    scores->AddMissionScore(7, 10);
    watcher->Dispose(); // the pending grant goes with it
    Tick();
    EXPECT_EQ(log->granted.size(), 1u);
    // Grants at once, without waiting for a frame, what the score has already earned.
    granter->GrantAll();
    EXPECT_EQ(log->granted.back(), "41003 ProfileMissionClear_7");
    EXPECT_TRUE(rewards->GetRewardList().empty());
}

} // namespace
} // namespace Morvane::Template
