/*
 * Gives the player experience and checks how the lobby's level-up handler turns it into levels,
 * currency and toasts. A level and its rewards are taken when its toast is requested, and the next
 * level follows when that toast gets its turn. The handler is set going by Setup, by a completed
 * scene load and by a change of experience. Toasts queue in the real manager and some checks run a
 * frame later, so the tests let time pass with Seconds before they look again. The recorder counts
 * requests, and the models show what was granted.
 */
#include "game/core/channels/SceneEventChannel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"
#include "game/ui/lobby/profile/LobbyHeroLevelHandler.h"
#include "game/ui/lobby/profile/LobbyPlayerLevelHandler.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/toast/ToastManager.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

// Notes a toast when it is requested, not when it appears, so one still waiting in the queue is
// already counted.
class ToastRequests final : public Engine::Object {
public:
    void Toast(const EToastType& type, const std::string&, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        types.push_back(type);
    }
    std::vector<EToastType> types;
};

/// The lobby's level-up handler over the real toast manager, reward service, level table and player data.
class LobbyLevelUpTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &ToastRequests::Toast);
        levels = tables->Manager()->GetSpecData<SpecData_OutGamePlayerLevel>();
        info = data->UserInfoModel();
        handler = Engine::SceneManager::ActiveScene().CreateRoot("levels")->AddComponent<LobbyPlayerLevelHandler>();
    }
    // The experience it takes to leave the given level, which must have a row in the table.
    int Need(int level) const { return levels->GetLevelData(level)->Required_XP_Player; }
    // Index and amount are parallel columns, read only as far as the shorter one goes. A currency
    // listed twice is added up: indexes Gold, Gem, Gold with amounts 100, 5, 50 give 150 for Gold.
    int64_t RewardOf(int level, int index) const
    {
        const auto row = levels->GetLevelData(level);
        int64_t sum = 0;
        for (size_t i = 0; i < std::min(row->Reward_Idx.size(), row->Reward_Amount.size()); ++i)
            if (row->Reward_Idx[i] == index)
                sum += row->Reward_Amount[i];
        return sum;
    }
    int LevelUpToasts() const
    {
        return static_cast<int>(std::count(requests->types.begin(), requests->types.end(), EToastType::Toast_LevelUp));
    }
    // Sixty ticks count as one second, so 2.5 seconds are 150 ticks; a remaining fraction of a
    // tick is dropped.
    void Seconds(double seconds) { Ticks(static_cast<int>(seconds * 60)); }

    Engine::Owned<ToastRequests> requests = Engine::New<ToastRequests>();
    std::shared_ptr<SpecData_OutGamePlayerLevel> levels;
    Engine::Ref<UserInfoModel> info;
    Engine::Ref<LobbyPlayerLevelHandler> handler;
};

TEST_F(LobbyLevelUpTest, EachLevelAndItsRewardsAreTakenAtOnceAndSurplusClimbsOneLevelPerToast)
{
    info->SetLevel(1);
    // Enough for two levels and 10 over. If the needs were 100 and 150, the experience would go
    // from 260 to 160 at level 2 and to 10 at level 3.
    info->SetExp(Need(1) + Need(2) + 10);
    // The match's reward toast shows first; the level-up toasts queue behind it.
    toastChannel->RequestToastOpen(EToastType::Toast_Default, "toast_report_sent", {});
    handler->Setup();
    EXPECT_EQ(info->Level(), 2) << "the level does not wait for its toast";
    EXPECT_EQ(info->Exp(), Need(2) + 10);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold)) << "nor do its rewards";
    EXPECT_TRUE(handler->IsLevelUpToastPending());
    Seconds(1);
    // Calling Setup again while a level-up toast is pending must not take another level, although
    // the experience would allow it.
    handler->Setup();
    EXPECT_EQ(info->Level(), 2) << "the next level waits until the first toast is ready";
    EXPECT_EQ(LevelUpToasts(), 1) << "one level-up toast waits at a time";

    Seconds(2.5);
    EXPECT_EQ(info->Level(), 3) << "the first level-up toast shows and the climb goes on";
    EXPECT_EQ(info->Exp(), 10);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold) + RewardOf(3, Gold));
    EXPECT_EQ(LevelUpToasts(), 2);
    // The first level-up toast is on show and has left the queue; the one waiting is the toast for
    // level 3.
    EXPECT_EQ(toastManager->QueuedCount(), 1u);

    Seconds(10);
    EXPECT_EQ(info->Level(), 3);
    EXPECT_EQ(info->Exp(), 10);
    EXPECT_EQ(LevelUpToasts(), 2);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold) + RewardOf(3, Gold)) << "each level paid once";
    EXPECT_FALSE(handler->IsLevelUpToastPending());
}

TEST_F(LobbyLevelUpTest, ALevelUpWhoseToastIsClosedBeforeItShowsKeepsItsLevelAndItsRewardsOnce)
{
    // Starting a match while the level-up toast queues closes every toast and changes the scene.
    info->SetLevel(1);
    info->SetExp(Need(1) + Need(2));
    toastChannel->RequestToastOpen(EToastType::Toast_Default, "toast_report_sent", {});
    handler->Setup();
    // The toast is dropped before its turn comes, so the step that would have continued the climb
    // is lost. Level 2 and its gold were already granted and must stay as they are.
    toastChannel->AllToastClose();
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    EXPECT_EQ(info->Level(), 2);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold));

    // Back in the lobby the rest climbs, and the dropped level is not paid again.
    Seconds(10);
    EXPECT_EQ(info->Level(), 3);
    EXPECT_EQ(info->Exp(), 0);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold) + RewardOf(3, Gold));
}

TEST_F(LobbyLevelUpTest, ASettlementGrantAtTheLoadsEndLevelsUpOnceNotForBothTriggers)
{
    info->SetLevel(1);
    info->SetExp(0);
    Tick();
    // The settlement grants experience as the load completes; the load's check and the change's check both run
    // in the next frame.
    info->AddExp(Need(1) + 10);
    // Raised in the same frame as the grant, so two checks are due at once. The first takes level
    // 2 and leaves 10, and the second must neither climb again nor request another toast.
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    Seconds(10);
    EXPECT_EQ(info->Level(), 2);
    EXPECT_EQ(info->Exp(), 10);
    EXPECT_EQ(LevelUpToasts(), 1);

    info->AddExp(5); // the first change at level 2 is looked at, and is not enough
    Seconds(1);
    // The experience is now Need(2) + 15, enough for level 3, yet the level holds until the load
    // completes. Then 15 remain, the 10 and the 5 from before.
    info->AddExp(Need(2));
    Seconds(1);
    EXPECT_EQ(info->Level(), 2) << "a second gain at the same level waits for the next lobby load";
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    Seconds(1);
    EXPECT_EQ(info->Level(), 3);
    EXPECT_EQ(info->Exp(), 15);
}

TEST_F(LobbyLevelUpTest, ASuppressedToastStillPaysItsLevelAndTheRestWaitsForTheNextLoadAndTheTablesEnd)
{
    toastChannel->SetToastSuppressed(true);
    info->SetLevel(1);
    info->SetExp(Need(1) + Need(2));
    // With toasts suppressed none gets its turn, so the climb stops after the one level that was
    // taken with the request. The completed load below starts it again.
    handler->Setup();
    Seconds(1);
    EXPECT_EQ(info->Level(), 2) << "a dropped toast takes nothing away";
    EXPECT_EQ(info->Exp(), Need(2));
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold));
    toastChannel->SetToastSuppressed(false);
    hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
    Seconds(1);
    EXPECT_EQ(info->Level(), 3);
    EXPECT_EQ(info->Exp(), 0) << "exactly the requirement leaves nothing";
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), RewardOf(2, Gold) + RewardOf(3, Gold));

    // The highest Level in the rows is searched for, so neither the order of the table nor its
    // number of rows matters.
    int last = 0;
    for (const OutGamePlayerLevelData& row : levels->datas)
        last = std::max(last, row.Level);
    // Emptied, so that any payment for the level beyond the table would show in the balance.
    currency->SetCurrencyAmount(Gold, 0, "Test", __FILE__);
    info->SetLevel(last);
    // Three times the last requirement: one part is spent on the step to last + 1 and two remain.
    // That level has no row and so no requirement, which ends the climb despite the surplus.
    info->SetExp(Need(last) * 3);
    handler->Setup();
    Seconds(10);
    EXPECT_EQ(info->Level(), last + 1) << "the last level's requirement still takes one level";
    EXPECT_EQ(info->Exp(), Need(last) * 2) << "and beyond the table nothing more";
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 0) << "a level without a row pays nothing";
    EXPECT_FALSE(handler->IsProcessingLevelUp());
}

TEST_F(LobbyLevelUpTest, EnteringTheLobbyUnlocksEveryHeroQuietly)
{
    const auto heroes = Engine::SceneManager::ActiveScene().CreateRoot("heroes")->AddComponent<LobbyHeroLevelHandler>();
    // No tick passes between adding the component and this loop, so the unlocking has to happen
    // while the component is added.
    for (const HeroDefData& row : tables->Manager()->GetSpecData<SpecData_HeroDef>()->datas)
        EXPECT_TRUE(data->UserHeroModel()->IsUnlockHero(row.HeroIdx)) << row.HeroIdx;
    // Raising the player's level is the moment at which a hero unlock could be announced. As every
    // hero is unlocked already, a second later there must still be no unlock toast.
    info->SetLevel(info->Level() + 1);
    Seconds(1);
    EXPECT_TRUE(std::find(requests->types.begin(), requests->types.end(), EToastType::Toast_Unlock_Hero)
        == requests->types.end());
    EXPECT_TRUE(heroes);
}

} // namespace
} // namespace Morvane::Template::Testing
