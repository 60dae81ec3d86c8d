/*
 * Checks when an entry fee recorded as pending is paid back, and that it is paid once. TryRefund
 * takes up the pending record and waits; the end of the scene load, or a fallback some seconds
 * later, then pays the fee into the currency model. The record lives in the player data and not in
 * the refunder, so it outlasts a refunder that is disposed early. Saved progress of a match
 * cancels the refund.
 */
#include "SourceDir.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/SaveManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/ui/lobby/settlement/LobbyEntryFeeRefunder.h"

namespace Morvane::Template {
namespace {

constexpr int EnergyIndex = 90001;

/// The refund of an unplayed entry fee at the lobby's entry, over the real player data.
class EntryFeeRefundTest : public BackendClientTesting::BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        PendingResultCipher::ConfigureFromFile(
            MorvaneSourceDir() / "content/settings/PendingResultCipherSettings.json");
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto hub = Testing::AddGameEventHub();
        scenes = hub->GetEvent<SceneEventChannel>();
        data = scene.CreateRoot("data")->AddComponent<UserDataManager>();
        Run(data->Initialize(Engine::Ref<ISaveService>(saveService)));
        // A balance of 25 and a fee of 5 make the outcomes easy to tell apart: 25 is unpaid, 30 is
        // refunded once and 35 would be refunded twice.
        data->UserCurrencyModel()->SetCurrencyAmount(EnergyIndex, 25, "StartGame", __FILE__);
        data->UserPendingEntryFeeModel()->Set(EnergyIndex, 5, 1, 0);
        // The toast channel is an empty reference, so these tests cover the refund without any
        // toast.
        refunder = Engine::New<LobbyEntryFeeRefunder>(data, Engine::Ref<ToastEventChannel>());
    }
    void TearDown() override
    {
        // Disposed first, while the player data and the scene channel it works with still exist;
        // the locator is cleared only after the scenes are unloaded.
        refunder->Dispose();
        Engine::Testing::UnloadScenes();
        GlobalServiceLocator::Instance().Clear();
        BackendClientTest::TearDown();
    }
    int64_t Energy() const { return data->UserCurrencyModel()->GetCurrencyAmount(EnergyIndex); }
    void Frames(int count)
    {
        int frames = 0;
        // The condition is false for its first count calls: Frames(3) goes on after calls 1, 2 and
        // 3 and stops at the fourth.
        RunUntil([&] { return ++frames > count; });
    }

    // The fixture owns the tables and the save service, as the locator and the data manager are
    // only handed references to them.
    Engine::Owned<SpecDataService> tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Engine::Ref<SceneEventChannel> scenes;
    Engine::Ref<UserDataManager> data;
    Engine::Owned<LobbyEntryFeeRefunder> refunder;
};

TEST_F(EntryFeeRefundTest, AnUnplayedFeeComesBackOnceWhenTheLobbyHasLoaded)
{
    refunder->TryRefund({});
    EXPECT_TRUE(data->UserPendingEntryFeeModel()->HasPending()) << "kept until the refund";
    EXPECT_EQ(Energy(), 25) << "nothing before the load has ended";
    scenes->CompleteLoadScene();
    EXPECT_EQ(Energy(), 30);
    EXPECT_FALSE(data->UserPendingEntryFeeModel()->HasPending());
    // Another load end, another TryRefund and a wait beyond the fallback are the ways a second
    // payment could come.
    scenes->CompleteLoadScene();
    refunder->TryRefund({});
    Frames(7 * 60);
    EXPECT_EQ(Energy(), 30) << "once only";
}

TEST_F(EntryFeeRefundTest, AFeeWhoseLoadEndedBeforeComesBackAfterTheFallback)
{
    refunder->TryRefund({});
    Frames(5 * 60);
    EXPECT_EQ(Energy(), 25);
    // No load end is raised here. 300 frames pay nothing and 420 have paid, so the fallback falls
    // between 5 and 7 seconds.
    Frames(2 * 60);
    EXPECT_EQ(Energy(), 30);
}

TEST_F(EntryFeeRefundTest, AFeeWhoseLobbyStoppedBeforeItsLoadEndedComesBackAtTheNextEntry)
{
    refunder->TryRefund({});
    // Disposing ends the wait without paying and leaves the record for the next refunder.
    refunder->Dispose();
    EXPECT_EQ(Energy(), 25);
    refunder = Engine::New<LobbyEntryFeeRefunder>(data, Engine::Ref<ToastEventChannel>());
    refunder->TryRefund({});
    scenes->CompleteLoadScene();
    EXPECT_EQ(Energy(), 30) << "the fee of the first entry was not lost with it";
    EXPECT_FALSE(data->UserPendingEntryFeeModel()->HasPending());
}

TEST_F(EntryFeeRefundTest, AMatchEnteredBeforeTheRefundKeepsItsOwnFeeRecord)
{
    refunder->TryRefund({});
    // The new record holds the same values as the first, so the two cannot be told apart by
    // currency or amount.
    data->UserPendingEntryFeeModel()->Set(EnergyIndex, 5, 1, 0);
    scenes->CompleteLoadScene();
    EXPECT_EQ(Energy(), 30);
    EXPECT_TRUE(data->UserPendingEntryFeeModel()->HasPending()) << "the later match's fee is not the refunded one";
}

TEST_F(EntryFeeRefundTest, AMatchThatReachedAWaveKeepsItsFee)
{
    // Saved progress marks the match as played, so TryRefund drops the fee record at once and pays
    // nothing.
    data->UserPendingResultModel()->SaveCoopProgress(1, 3, 2, 1, 0);
    refunder->TryRefund({});
    EXPECT_FALSE(data->UserPendingEntryFeeModel()->HasPending());
    EXPECT_FALSE(refunder->IsPending());
    // With nothing pending, the load end that would otherwise pay leaves the balance at 25.
    scenes->CompleteLoadScene();
    EXPECT_EQ(Energy(), 25);
}

} // namespace
} // namespace Morvane::Template
