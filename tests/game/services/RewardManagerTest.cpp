#include "game/services/RewardManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/CurrencyAbsorptionEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/services/shop/RandomBoxService.h"
#include "game/tables/SpecDataService.h"
#include "game/ui/toolkit/toast/UI_RewardToastController.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

constexpr int Gold = 90002, Exp = 90004, HeroStone = 90006;
constexpr int HeroBox = 92001, RelicBox = 92003; // one of 19 heroes; one of 24 relics
constexpr int Hammer = 20100, Drone = 20200, FireBomb = 100001, FirstRelic = 30001, SecondSkin = 600002;

/// What the service asks of the screens: toasts and icon flights, and its grant reports.
class Watcher final : public Engine::Object {
public:
    void Toast(const EToastType& type, const std::string&, const Callback<void(Engine::Ref<ToastBase>)>& opened)
    {
        toasts.push_back(type);
        openers.push_back(opened);
    }
    void Flight(const CurrencyAbsorptionRequest& request) { flights.push_back(request); }
    void Granted(const int32_t& index, const int64_t& amount, const int64_t& current, const std::string& source,
        const std::string& label)
    {
        reports.push_back({ index, amount, current, source, label });
    }
    struct Report {
        int32_t index;
        int64_t amount, current;
        std::string source, label;
    };
    std::vector<EToastType> toasts;
    std::vector<Callback<void(Engine::Ref<ToastBase>)>> openers;
    std::vector<CurrencyAbsorptionRequest> flights;
    std::vector<Report> reports;
};

class RewardManagerTest : public Engine::Testing::BaseFixture, protected Testing::UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        auto loading = StartNewPlayer(folder / "device", data);
        Tick();
        ASSERT_TRUE(loading.IsDone());
        rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        auto initializing = rewards->Initialize(data);
        hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(watcher.Get(), &Watcher::Toast);
        hub->GetEvent<CurrencyAbsorptionEventChannel>()->OnAbsorptionRequested.Subscribe(
            watcher.Get(), &Watcher::Flight);
        rewards->OnRewardGrantedWithSource().Subscribe(watcher.Get(), &Watcher::Granted);
    }
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        Engine::Testing::UnloadScenes();
        BaseFixture::TearDown();
        dataFolder.reset();
    }
    RewardList Grant(
        std::initializer_list<std::pair<int32_t, int64_t>> entries, std::optional<std::string> label = "Test")
    {
        rewards->Clear();
        for (const auto& [index, amount] : entries)
            rewards->AddReward(index, amount);
        rewards->SaveRewardData(std::move(label), "/somewhere/UI_TestCaller.cpp");
        return rewards->GetRewardList();
    }

    Engine::Testing::TemporaryFolder folder;
    Engine::Ref<EventHub> hub;
    Engine::Owned<Watcher> watcher = Engine::New<Watcher>();
    Engine::Ref<UserDataManager> data;
    Engine::Ref<RewardManager> rewards;
};

TEST_F(RewardManagerTest, DuplicateHeroesBecomeStonesListedWhereTheHeroStood)
{
    // Three copies of a new hero: the hero and 20 stones, summed with stones given outright.
    EXPECT_EQ(Grant({ { Hammer, 3 }, { HeroStone, 5 } }), (RewardList { { Hammer, 1 }, { HeroStone, 25 } }));
    EXPECT_TRUE(data->UserHeroModel()->IsPurchasedHero(Hammer));
    EXPECT_EQ(data->UserCurrencyModel()->GetCurrencyAmount(HeroStone), 25);

    // An owned hero: all copies convert, and the stones take the hero's place in the list.
    EXPECT_EQ(Grant({ { Gold, 10 }, { Hammer, 3 }, { FireBomb, 2 } }),
        (RewardList { { Gold, 10 }, { HeroStone, 30 }, { FireBomb, 2 } }));
    EXPECT_EQ(data->UserCurrencyModel()->GetCurrencyAmount(HeroStone), 55);

    // The toast shows what was granted; SaveAndShow forgets it.
    rewards->SaveAndShow("Test", true, __FILE__);
    EXPECT_EQ(watcher->toasts, std::vector { EToastType::Toast_Reward });
    EXPECT_TRUE(rewards->GetRewardList().empty());
}

TEST_F(RewardManagerTest, ARandomBoxHandedOutWholeOpensIntoOneContentPerBox)
{
    // A box bought as a shop's deal or given for a level: without its contents it was granted to nothing.
    const auto boxes = Engine::New<RandomBoxService>(rewards, data, tables->Manager());
    GlobalServiceLocator::Instance().Register<IRandomBoxService>(boxes.Get());
    const RewardList relics = Grant({ { RelicBox, 2 }, { Gold, 10 } });
    int relicCards = 0;
    for (int relic = FirstRelic; relic < FirstRelic + 24; ++relic)
        relicCards += data->UserRelicModel()->GetCardCount(relic);
    EXPECT_EQ(relicCards, 2);
    EXPECT_EQ(std::ranges::count_if(relics, [](const auto& entry) { return entry.first == RelicBox; }), 0);
    EXPECT_NE(std::ranges::find(relics, std::pair<int32_t, int64_t> { Gold, 10 }), relics.end());

    // Every hero owned: the hero drawn becomes stones, as any duplicate does.
    for (int hero = Hammer; hero <= 21900; hero += 100)
        data->UserHeroModel()->PurchaseHero(hero);
    EXPECT_EQ(Grant({ { HeroBox, 1 } }), (RewardList { { HeroStone, 10 } }));
    GlobalServiceLocator::Instance().Unregister<IRandomBoxService>();
}

TEST_F(RewardManagerTest, AStackOfBoxesGivesWhatTheBoxesOpenedOneAfterAnotherWould)
{
    // Seven hero skins, each owned once: a stack drawn against one list of candidates could give one skin twice,
    // the second copy lost.
    constexpr int SkinBox = 92101, FirstSkin = 610001, Skins = 7;
    const auto boxes = Engine::New<RandomBoxService>(rewards, data, tables->Manager());
    GlobalServiceLocator::Instance().Register<IRandomBoxService>(boxes.Get());
    const auto skins = data->UserHeroSkinModel();

    // One skin the grant gives itself and six boxes: the boxes give the other six, one each.
    const RewardList granted = Grant({ { FirstSkin, 1 }, { SkinBox, 6 } });
    EXPECT_EQ(granted.size(), static_cast<size_t>(Skins)) << "no box left, no skin twice";
    for (int skin = FirstSkin; skin < FirstSkin + Skins; ++skin)
        EXPECT_TRUE(skins->IsOwned(skin)) << skin;

    // Nothing left to give: the boxes stay as they came.
    EXPECT_EQ(Grant({ { SkinBox, 2 } }), (RewardList { { SkinBox, 2 } }));
    GlobalServiceLocator::Instance().Unregister<IRandomBoxService>();
}

TEST_F(RewardManagerTest, BoxesBeyondWhatIsLeftToGiveStayAsTheyCame)
{
    constexpr int SkinBox = 92101, FirstSkin = 610001;
    const auto boxes = Engine::New<RandomBoxService>(rewards, data, tables->Manager());
    GlobalServiceLocator::Instance().Register<IRandomBoxService>(boxes.Get());
    for (int skin = FirstSkin; skin < FirstSkin + 5; ++skin)
        data->UserHeroSkinModel()->ObtainSkin(20100, skin);
    const RewardList granted = Grant({ { SkinBox, 4 } });
    EXPECT_NE(std::ranges::find(granted, std::pair<int32_t, int64_t> { SkinBox, 2 }), granted.end())
        << "two skins left for four boxes";
    EXPECT_EQ(granted.size(), 3u);
    GlobalServiceLocator::Instance().Unregister<IRandomBoxService>();
}

TEST_F(RewardManagerTest, EachKindReachesItsModelAndNonCurrenciesAreReportedWithTheLabel)
{
    const int expBefore = data->UserInfoModel()->Exp();
    Grant({ { Exp, 40 }, { FireBomb, 3 }, { FirstRelic, 1 }, { SecondSkin, 1 }, { Drone, 1 } });
    EXPECT_EQ(data->UserInfoModel()->Exp(), expBefore + 40);
    EXPECT_EQ(data->UserSpellModel()->GetCardCount(FireBomb), 3);
    EXPECT_EQ(data->UserRelicModel()->GetLevel(FirstRelic), 1);
    EXPECT_EQ(data->UserRelicModel()->GetCardCount(FirstRelic), 1);
    const auto skins = data->UserCommanderSkinModel();
    EXPECT_TRUE(skins->IsOwned(SecondSkin));
    EXPECT_EQ(skins->GetCardCount(SecondSkin), 0); // the first copy is the skin itself
    Grant({ { SecondSkin, 3 } });
    EXPECT_EQ(skins->GetCardCount(SecondSkin), 3);

    ASSERT_EQ(watcher->reports.size(), 6u);
    EXPECT_EQ(watcher->reports[1].index, FireBomb);
    EXPECT_EQ(watcher->reports[1].current, 3);
    EXPECT_EQ(watcher->reports[1].source, "RewardManager");
    EXPECT_EQ(watcher->reports[1].label, "Test");

    // No label stands for the caller's file name; an empty one stays empty.
    Grant({ { FireBomb, 1 } }, std::nullopt);
    EXPECT_EQ(watcher->reports.back().label, "UI_TestCaller");
    Grant({ { FireBomb, 1 } }, "");
    EXPECT_EQ(watcher->reports.back().label, "");
}

TEST_F(RewardManagerTest, OnlyPositiveEntriesAreShownAndAnUnseenGrantShowsAfterTheNextSceneLoad)
{
    rewards->AddReward(Gold, 0);
    rewards->AddReward(0, 5); // no index
    rewards->AddReward(-3, 5);
    EXPECT_EQ(rewards->GetRewardList(), (RewardList { { Gold, 0 } }));
    rewards->ShowRewardToast(false);
    EXPECT_TRUE(watcher->flights.empty());

    // Without a toast the icons fly from the middle of the screen.
    Grant({ { Gold, 7 }, { FireBomb, 1 } });
    rewards->ShowRewardToast(false);
    ASSERT_EQ(watcher->flights.size(), 2u);
    EXPECT_EQ(watcher->flights[0].RewardIndex, Gold);
    EXPECT_EQ(rewards->RewardInfoList()[1].FrameKey, "ui_frame_item");
    EXPECT_EQ(rewards->RewardInfoList()[1].IconKey, rewards->GetRewardIconKey(FireBomb));
    EXPECT_FALSE(rewards->RewardInfoList()[1].IconKey.empty());

    // Left in the cache, it is shown (not granted again) when a scene has loaded.
    const int64_t gold = data->UserCurrencyModel()->GetCurrencyAmount(Gold);
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_EQ(watcher->toasts, std::vector { EToastType::Toast_Reward });
    EXPECT_TRUE(rewards->GetRewardList().empty());
    EXPECT_EQ(data->UserCurrencyModel()->GetCurrencyAmount(Gold), gold);
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

TEST_F(RewardManagerTest, QueuedRewardToastsEachShowTheirOwnGrant)
{
    Grant({ { Gold, 7 } });
    rewards->ShowRewardToast(true);
    Grant({ { FireBomb, 2 } });
    rewards->ShowRewardToast(true);
    rewards->Clear();
    ASSERT_EQ(watcher->openers.size(), 2u);

    // The toasts open later, one after the other, after the cache was emptied.
    const auto toast
        = Engine::SceneManager::ActiveScene().CreateRoot("toast")->AddComponent<UI_RewardToastController>();
    toast->SetToastKey("Toast_Reward");
    watcher->openers[0](toast);
    watcher->openers[1](toast);
    ASSERT_EQ(watcher->flights.size(), 2u);
    EXPECT_EQ(watcher->flights[0].RewardIndex, Gold);
    EXPECT_EQ(watcher->flights[0].Amount, 7);
    EXPECT_EQ(watcher->flights[1].RewardIndex, FireBomb);
    EXPECT_EQ(rewards->RewardInfoList().size(), 1u);
}

} // namespace
} // namespace Morvane::Template
