#include "game/store/PurchaseManager.h"

#include "engine/device/DataFolder.h"
#include "engine/device/NetworkStatus.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/api/CXDataRecords.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/UserDataServerSync.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/shop/RandomBoxService.h"
#include "game/store/IIAPService.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "platform/LogLines.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

// Store products of the shipped tables.
constexpr int GemBag = 800002; // 500 gems, doubled at the first purchase
constexpr int HeroPack = 800011; // a shop package, 3 a month
constexpr int DailyPack = 800013; // 1 a day
constexpr int NewHeroOffer = 800016; // a condition package on sale for 24 h from its exposure
constexpr int RelicChain1 = 800019, RelicChain2 = 800020; // a purchase chain
constexpr int Vip = 800026; // a membership: only its instant 300 gems

/// The purchase layer over the player's models and the shipped tables; without a store its purchases are refused
/// as not ready, which is what these rules need.
class PurchaseManagerTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        hub->GetEvent<TimeEventChannel>()->SetClock(now);
        purchases = Engine::SceneManager::ActiveScene().CreateRoot("purchases")->AddComponent<PurchaseManager>();
        Finish(purchases->Initialize(data));
        iap = data->UserIapPurchaseModel();
    }
    template <typename T> static T Await(Engine::Task<T> task)
    {
        for (int i = 0; i < 100 && !task.IsDone(); ++i)
            Tick();
        return task.Result();
    }
    bool Grant(const std::string& productId) { return Await(purchases->GrantRewardAsync(productId, "order")); }
    int64_t Gems() const { return currency->GetCurrencyAmount(Gem); }

    const Engine::DateTime now = Engine::DateTime::FromParts(2027, 1, 6, 12);
    Engine::Ref<PurchaseManager> purchases;
    Engine::Ref<UserIapPurchaseModel> iap;
};

TEST_F(PurchaseManagerTest, LimitsCountWithinTheirPeriod)
{
    EXPECT_TRUE(purchases->CanPurchase(GemBag)) << "no limit";
    EXPECT_TRUE(purchases->CanPurchase(DailyPack));
    iap->AddPurchaseRecord(DailyPack, now.AddHours(-24 * 2));
    EXPECT_TRUE(purchases->CanPurchase(DailyPack)) << "bought on an earlier day";
    iap->AddPurchaseRecord(DailyPack, now);
    EXPECT_FALSE(purchases->CanPurchase(DailyPack)) << "bought today";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(purchases->CanPurchase(HeroPack)) << i;
        iap->AddPurchaseRecord(HeroPack, now);
    }
    EXPECT_FALSE(purchases->CanPurchase(HeroPack)) << "three this month";
    EXPECT_FALSE(purchases->CanPurchase(123)) << "no product row";
    EXPECT_EQ(Await(purchases->PurchaseByIdxAsync(HeroPack)), EPurchaseResult::LimitExceeded);
    EXPECT_EQ(Await(purchases->PurchaseByIdxAsync(GemBag)), EPurchaseResult::NotReady);
    EXPECT_EQ(Await(purchases->PurchaseByIdxAsync(123)), EPurchaseResult::InvalidProduct);
}

TEST_F(PurchaseManagerTest, ChainsAndSaleWindowsGateConditionPackages)
{
    EXPECT_TRUE(purchases->CanPurchase(RelicChain1));
    EXPECT_FALSE(purchases->CanPurchase(RelicChain2)) << "the first step was never bought";
    iap->AddPurchaseRecord(RelicChain1, now);
    EXPECT_TRUE(purchases->CanPurchase(RelicChain2));
    EXPECT_FALSE(purchases->CanPurchase(RelicChain1)) << "bought once, not repeatable";

    const Engine::Ref<UserPackageModel> packages = data->UserPackageModel();
    EXPECT_FALSE(purchases->CanPurchase(NewHeroOffer)) << "never offered";
    packages->RegisterExposure(NewHeroOffer, now.AddHours(-23.98));
    EXPECT_TRUE(purchases->CanPurchase(NewHeroOffer)) << "23 h 59 min into its 24 h";
    ASSERT_TRUE(purchases->TryGetSaleEndTime(NewHeroOffer));
    packages->RegisterExposure(NewHeroOffer, now.AddHours(-24));
    EXPECT_FALSE(purchases->CanPurchase(NewHeroOffer)) << "its window has closed";
}

TEST_F(PurchaseManagerTest, AGrantDoublesTheFirstGemsRecordsThePurchaseAndMembershipsGiveTheirInstantReward)
{
    EXPECT_TRUE(Grant("mrv_gem_500"));
    EXPECT_EQ(Gems(), 1000);
    EXPECT_TRUE(Grant("mrv_gem_500"));
    EXPECT_EQ(Gems(), 1500) << "the second is not doubled";
    EXPECT_EQ(iap->GetPurchaseCount(GemBag), 2);
    EXPECT_EQ(iap->GetPurchaseHistory().size(), 2u);
    EXPECT_TRUE(purchases->IsOrderGranted("order")) << "the history keeps the order it granted";
    EXPECT_FALSE(purchases->IsOrderGranted("another order"));

    EXPECT_TRUE(Grant("mrv_vip"));
    EXPECT_EQ(Gems(), 1800);
    EXPECT_EQ(iap->GetPurchaseCount(Vip), 1);

    EXPECT_FALSE(Grant("mrv_nothing"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("상품 스펙 없음"), std::string::npos);
}

TEST_F(PurchaseManagerTest, AHistoryStoredBeforeItKeptOrdersLoadsAndHoldsNoOrder)
{
    iap->ApplyServerData(
        R"({"_productList":[{"_productIdx":800002,"_purchaseCount":1}],)"
        R"("_purchaseHistory":[{"_purchaseDate":"2027-01-05T10:00:00.0000000+00:00","_productIdx":800002}]})",
        {});
    ASSERT_EQ(iap->GetPurchaseHistory().size(), 1u);
    EXPECT_EQ(iap->GetPurchaseCount(GemBag), 1);
    EXPECT_FALSE(purchases->IsOrderGranted(""));
    EXPECT_TRUE(Grant("mrv_gem_500"));
    EXPECT_EQ(Gems(), 500) << "not a first purchase";
    EXPECT_TRUE(purchases->IsOrderGranted("order"));
}

/// The grant of an order over the player's data that uploads to a loopback server, which takes the first upload it
/// gets and refuses every later one.
class PurchaseGrantSaveTest : public BackendClientTesting::BackendClientTest, protected UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        server.emplace(std::vector { Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{}})"),
            Engine::Testing::HttpAnswer(200, "", R"({"code":500,"message":"refused"})") });
        ConfigurePendingResultCipher();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        AddGameEventHub();
        Run(StartUserData(data));
        rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
        Run(rewards->Initialize(data));
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        purchases = Engine::SceneManager::ActiveScene().CreateRoot("purchases")->AddComponent<PurchaseManager>();
        Run(purchases->Initialize(data));
        data->UserTutorialModel()->SetTutorialClear();
        data->AttachServerSync(Engine::New<UserDataServerSync>(data));
    }
    void TearDown() override
    {
        Engine::NetworkStatus::Simulate(std::nullopt);
        Engine::Testing::UnloadScenes();
        GlobalServiceLocator::Instance().Clear();
        server.reset();
        BackendClientTest::TearDown();
    }
    int64_t Gems() const { return data->UserCurrencyModel()->GetCurrencyAmount(Gem); }
    size_t Uploads()
    {
        size_t count = 0;
        for (const std::string& request : server->Requests())
            count += request.find("/v1/gameData/saveAll") != std::string::npos;
        return count;
    }
    static void Frames(int count)
    {
        int frames = 0;
        RunUntil([&] { return ++frames > count; });
    }
    /// A next start's reward manager on its player's data, which the game's rewards go through from now on.
    static Engine::Ref<RewardManager> StartRewards(const Engine::Ref<UserDataManager>& next)
    {
        const Engine::Ref<RewardManager> started
            = Engine::SceneManager::ActiveScene().CreateRoot("next rewards")->AddComponent<RewardManager>();
        Run(started->Initialize(next));
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(started.Get()));
        return started;
    }
    /// A next start's purchase manager on its player's data.
    static Engine::Ref<PurchaseManager> StartPurchases(const Engine::Ref<UserDataManager>& next)
    {
        const Engine::Ref<PurchaseManager> started
            = Engine::SceneManager::ActiveScene().CreateRoot("next purchases")->AddComponent<PurchaseManager>();
        Run(started->Initialize(next));
        return started;
    }

    std::optional<BackendClientTesting::ScriptedServer> server;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<PurchaseManager> purchases;
};

/// The analytics of a device for as long as it lives: called, the orders whose purchase completions were sent, in
/// order.
class SentCompletions {
public:
    SentCompletions() { EventLogSender::SetAnalyticsSdk(&log); }
    ~SentCompletions() { EventLogSender::SetAnalyticsSdk(nullptr); }
    SentCompletions(const SentCompletions&) = delete;
    SentCompletions& operator=(const SentCompletions&) = delete;

    std::vector<std::string> operator()() const
    {
        std::vector<std::string> orders;
        for (const Engine::JsonValue& event : Platform::Testing::ReadLogLines(log.AnalyticsFile()))
            if (event.Member("event").AsString("") == "iap_purchase")
                orders.push_back(event.Member("parameters").Member("transaction_id").AsString(""));
        return orders;
    }

private:
    Engine::Testing::TemporaryFolder device;
    Platform::LocalAnalyticsLog log { device.Path() / "analytics" };
};

TEST_F(PurchaseGrantSaveTest, AGrantAnswersOnlyOnceSavedAndOneTheBackendRefusesLeavesTheOrderWithTheStore)
{
    // The network goes between the receipt's check and the grant's save: the answer, on which the store forgets the
    // order, waits until the device is back and the save has gone through.
    Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
    const Engine::Task<bool> offline = purchases->GrantRewardAsync("mrv_gem_500", "order 1");
    Frames(600);
    EXPECT_FALSE(offline.IsDone()) << "answered before the grant was saved";
    EXPECT_EQ(Gems(), 1000);
    EXPECT_EQ(Uploads(), 0u);
    Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
    EXPECT_TRUE(Run(offline));
    EXPECT_EQ(Uploads(), 1u);

    // Online, the backend refuses the save: the grant fails, so that the store keeps the order for its next check.
    const Engine::Task<bool> refused = purchases->GrantRewardAsync("mrv_gem_500", "order 2");
    RunUntil([&] { return refused.IsDone(); });
    ASSERT_TRUE(refused.IsDone());
    EXPECT_THROW(refused.Result(), RewardNotSavedError);
    EXPECT_EQ(Uploads(), 2u);
    EXPECT_EQ(Gems(), 1500) << "granted in memory, for the next upload to send";

    // The store's next check of that order in the same run, which the backend counts paid: the data in memory holds
    // its grant, but not saved, so the order is not taken for granted; it is saved again, not granted again, and
    // still refused, it stays with the store for a game stopped now to find at its next start.
    EXPECT_TRUE(purchases->IsOrderGranted("order 1"));
    EXPECT_FALSE(purchases->IsOrderGranted("order 2")) << "confirmed with the store before its grant was saved";
    const Engine::Task<bool> again = purchases->GrantRewardAsync("mrv_gem_500", "order 2");
    RunUntil([&] { return again.IsDone(); });
    ASSERT_TRUE(again.IsDone());
    EXPECT_THROW(again.Result(), RewardNotSavedError);
    EXPECT_EQ(Uploads(), 3u);
    EXPECT_EQ(Gems(), 1500) << "granted twice";
    EXPECT_FALSE(purchases->IsOrderGranted("order 2"));
}

// A grant whose save the backend refused, saved by a later upload of the same run: the next start confirms its order
// as granted and saved, sending nothing, so its completion is sent when that upload goes through, and once.
TEST_F(PurchaseGrantSaveTest, AGrantSavedByALaterUploadSendsItsCompletionOnce)
{
    const SentCompletions completions;
    server.emplace(std::vector { Engine::Testing::HttpAnswer(200, "", R"({"code":500,"message":"refused"})"),
        Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{}})") });

    const Engine::Task<bool> refused = purchases->GrantRewardAsync("mrv_gem_500", "order 1");
    RunUntil([&] { return refused.IsDone(); });
    ASSERT_TRUE(refused.IsDone());
    EXPECT_THROW(refused.Result(), RewardNotSavedError);
    EXPECT_TRUE(completions().empty()) << "sent for a grant the backend does not hold";

    EXPECT_TRUE(Run(data->ForceServerSaveAsync(false))); // another save of this run, as the periodic upload
    RunUntil([&] { return !completions().empty(); });
    EXPECT_EQ(completions(), std::vector<std::string> { "order 1" });
    EXPECT_TRUE(purchases->IsOrderGranted("order 1"));

    ASSERT_TRUE(Run(purchases->GrantRewardAsync("mrv_gem_500", "order 2")));
    Frames(120);
    EXPECT_EQ(completions(), (std::vector<std::string> { "order 1", "order 2" }));
}

// The backend takes a grant's save and its answer is lost: the run that made it ends before another upload tells it
// the grant is saved, so the start that finds the grant saved sends its completion. A completion sent by the run that
// made its grant is not sent again by a later start.
TEST_F(PurchaseGrantSaveTest, AGrantSavedWithItsAnswerLostSendsItsCompletionAtTheStartThatFindsItSaved)
{
    const SentCompletions completions;
    // Order 1's save reaches the backend and its answer does not come back; order 2's is refused, and saved by the
    // periodic upload of the same run, which sends its completion.
    server.emplace(std::vector { Engine::Testing::HttpAnswer(500, "", ""),
        Engine::Testing::HttpAnswer(200, "", R"({"code":500,"message":"refused"})"),
        Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{}})") });
    const Engine::Task<bool> lost = purchases->GrantRewardAsync("mrv_gem_500", "order 1");
    RunUntil([&] { return lost.IsDone(); });
    ASSERT_TRUE(lost.IsDone());
    EXPECT_THROW(lost.Result(), RewardNotSavedError);
    const Engine::Task<bool> refused = purchases->GrantRewardAsync("mrv_gem_80", "order 2");
    RunUntil([&] { return refused.IsDone(); });
    ASSERT_TRUE(refused.IsDone());
    EXPECT_THROW(refused.Result(), RewardNotSavedError);
    EXPECT_TRUE(Run(data->ForceServerSaveAsync(false)));
    RunUntil([&] { return completions().size() == 2; });
    EXPECT_EQ(completions(), (std::vector<std::string> { "order 1", "order 2" }))
        << "the upload that saved both sends both";
    const std::string backendHistory = data->UserIapPurchaseModel()->ToString();

    // Order 3's save reaches the backend, its answer is lost, and the game stops before another upload.
    server.emplace(std::vector { Engine::Testing::HttpAnswer(500, "", "") });
    const Engine::Task<bool> stopped = purchases->GrantRewardAsync("mrv_gem_500", "order 3");
    RunUntil([&] { return stopped.IsDone(); });
    ASSERT_TRUE(stopped.IsDone());
    EXPECT_THROW(stopped.Result(), RewardNotSavedError);
    const std::string backendHistoryWith3 = data->UserIapPurchaseModel()->ToString();
    ASSERT_NE(backendHistoryWith3, backendHistory);
    Run(data->StopServerSyncAsync());
    purchases->GetNode().DestroyImmediate();

    // Two starts on what the backend holds: the store delivers the three orders again at each, the backend counts
    // them paid, and the history holds their grants.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Engine::Owned<SaveManager> nextSave = Engine::New<SaveManager>();
        Run(nextSave->Initialize());
        const Engine::Ref<UserDataManager> next
            = Engine::SceneManager::ActiveScene().CreateRoot("next data")->AddComponent<UserDataManager>();
        Run(next->Initialize(Engine::Ref<ISaveService>(nextSave.Get())));
        next->ApplyServerDocuments(
            { { .key = "UserIapPurchaseModel", .data = Engine::JsonValue(backendHistoryWith3) } });
        const Engine::Ref<PurchaseManager> restarted = StartPurchases(next);
        for (const std::string order : { "order 1", "order 2", "order 3" })
            EXPECT_TRUE(restarted->ConfirmSavedGrant(order)) << order;
        EXPECT_FALSE(restarted->ConfirmSavedGrant("order 4"));
        EXPECT_EQ(completions(), (std::vector<std::string> { "order 1", "order 2", "order 3" }));
        restarted->GetNode().DestroyImmediate();
        next->GetNode().DestroyImmediate();
    }
}

// Whatever uploads the player's data once the grant is in it may carry the grant to the backend: a game killed at that
// moment must already have noted on the device the grant whose completion the next start sends.
TEST_F(PurchaseGrantSaveTest, AGrantIsNotedOnTheDeviceBeforeItReachesThePlayersData)
{
    struct Kill : Engine::Object {
        std::vector<bool> noted; // at each change of the wallet, whether the device holds the note
        void OnCurrencyChanged(const int&, const int64_t&)
        {
            // The preferences as a start after a kill now would read them from the disk.
            const Engine::Preferences onDisk(
                Engine::DataFolder::Current().Path() / Engine::DataFolder::PreferencesFileName);
            noted.push_back(onDisk.HasKey("PurchaseManager.UnreportedGrant.order 1"));
        }
    };
    const Engine::Owned<Kill> kill = Engine::New<Kill>();
    data->UserCurrencyModel()->OnCurrencyChanged.Subscribe(kill.Get(), &Kill::OnCurrencyChanged);
    const SentCompletions completions;

    ASSERT_TRUE(Run(purchases->GrantRewardAsync("mrv_gem_500", "order 1")));
    EXPECT_EQ(kill->noted, std::vector<bool> { true }) << "the gems reached the player's data before the note";
    EXPECT_EQ(completions(), std::vector<std::string> { "order 1" });
    EXPECT_FALSE(Preferences().HasKey("PurchaseManager.UnreportedGrant.order 1")) << "left for a next start to send";
}

// The analytics count every completion they are sent, so a game killed as one is sent must not send it again at its
// next start: the grant's note has left the disk before each send, both as the grant's save goes through and as a start
// confirms a saved grant.
TEST_F(PurchaseGrantSaveTest, TheGrantsNoteLeavesTheDeviceBeforeItsCompletionIsSent)
{
    struct Kill final : IAnalyticsSdk {
        explicit Kill(const std::filesystem::path& folder)
            : log(folder)
        {
        }
        Platform::LocalAnalyticsLog log;
        std::vector<bool> noted; // at each completion sent, whether the device holds its note
        void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override
        {
            if (name == "iap_purchase") {
                // The preferences as a start after a kill now would read them from the disk.
                const Engine::Preferences onDisk(
                    Engine::DataFolder::Current().Path() / Engine::DataFolder::PreferencesFileName);
                noted.push_back(onDisk.HasKey("PurchaseManager.UnreportedGrant.order 1"));
            }
            log.LogEvent(name, parameters);
        }
        void SetUserId(std::string_view userId) override { log.SetUserId(userId); }
    };
    const Engine::Testing::TemporaryFolder device;
    Kill kill(device.Path() / "analytics");
    EventLogSender::SetAnalyticsSdk(&kill);

    // Sent as the grant's save goes through.
    ASSERT_TRUE(Run(purchases->GrantRewardAsync("mrv_gem_500", "order 1")));
    EXPECT_EQ(kill.noted, std::vector<bool> { false }) << "a start after a kill here would send it again";

    // Sent by a start that finds the grant saved and its note kept.
    Preferences().SetString("PurchaseManager.UnreportedGrant.order 1", "mrv_gem_500");
    Preferences().Save();
    EXPECT_TRUE(purchases->ConfirmSavedGrant("order 1"));
    EXPECT_EQ(kill.noted, (std::vector<bool> { false, false })) << "a further start would send it again";
    EXPECT_TRUE(purchases->ConfirmSavedGrant("order 1"));
    EXPECT_EQ(kill.noted.size(), 2u) << "a confirmed grant is sent once";
    EXPECT_FALSE(purchases->ConfirmSavedGrant("order 2"));
    EventLogSender::SetAnalyticsSdk(nullptr);
}

TEST_F(PurchaseGrantSaveTest, AtTheNextStartAnOrderCountsGrantedOnlyWhereTheBackendHoldsItsGrant)
{
    // The backend takes the first order's save and refuses the second's; the game is stopped with that grant in memory
    // alone.
    ASSERT_TRUE(Run(purchases->GrantRewardAsync("mrv_gem_500", "order 1")));
    const std::string backendHistory = data->UserIapPurchaseModel()->ToString();
    const std::string backendCurrencies = data->UserCurrencyModel()->ToString();
    const Engine::Task<bool> refused = purchases->GrantRewardAsync("mrv_gem_500", "order 2");
    RunUntil([&] { return refused.IsDone(); });
    ASSERT_TRUE(refused.IsDone());
    EXPECT_THROW(refused.Result(), std::runtime_error);
    ASSERT_TRUE(data->UserIapPurchaseModel()->HasGrantedTransaction("order 2"));

    // The next start builds the player's data as the boot object does, from a new save service and whatever the
    // device keeps, then applies what the backend holds: the unsaved grant must not come back from the device.
    Engine::Owned<SaveManager> nextSave = Engine::New<SaveManager>();
    Run(nextSave->Initialize());
    const Engine::Ref<UserDataManager> next
        = Engine::SceneManager::ActiveScene().CreateRoot("next data")->AddComponent<UserDataManager>();
    Run(next->Initialize(Engine::Ref<ISaveService>(nextSave.Get())));
    EXPECT_FALSE(next->UserIapPurchaseModel()->HasGrantedTransaction("order 1")) << "read back from the device";
    EXPECT_FALSE(next->UserIapPurchaseModel()->HasGrantedTransaction("order 2")) << "read back from the device";
    next->ApplyServerDocuments({ { .key = "UserIapPurchaseModel", .data = Engine::JsonValue(backendHistory) },
        { .key = "UserCurrencyModel", .data = Engine::JsonValue(backendCurrencies) } });
    const Engine::Ref<PurchaseManager> restarted = StartPurchases(next);
    EXPECT_TRUE(restarted->IsOrderGranted("order 1"));
    EXPECT_FALSE(restarted->IsOrderGranted("order 2")) << "confirmed with the store, its gems never saved";
    EXPECT_EQ(next->UserCurrencyModel()->GetCurrencyAmount(Gem), 1000);
    Run(next->StopServerSyncAsync());
}

TEST_F(PurchaseGrantSaveTest, AnOrderWaitsWhileThePurchaseHistoryFailsToLoad)
{
    // The first order's grant is saved, and the game stops before the store is told. At the next start the backend
    // holds a purchase history that cannot be read: the model keeps a new player's, and stays out of uploads.
    ASSERT_TRUE(Run(purchases->GrantRewardAsync("mrv_gem_500", "order 1")));
    const std::string backendCurrencies = data->UserCurrencyModel()->ToString();
    Engine::Owned<SaveManager> nextSave = Engine::New<SaveManager>();
    Run(nextSave->Initialize());
    const Engine::Ref<UserDataManager> next
        = Engine::SceneManager::ActiveScene().CreateRoot("next data")->AddComponent<UserDataManager>();
    Run(next->Initialize(Engine::Ref<ISaveService>(nextSave.Get())));
    next->ApplyServerDocuments({ { .key = "UserIapPurchaseModel", .data = Engine::JsonValue(R"({"_productList":7})") },
        { .key = "UserCurrencyModel", .data = Engine::JsonValue(backendCurrencies) } });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("테이블 적용 실패: UserIapPurchaseModel"), std::string::npos) << errors[0];
    EXPECT_FALSE(next->UploadsEveryModel());
    StartRewards(next);
    const Engine::Ref<PurchaseManager> restarted = StartPurchases(next);
    next->UserTutorialModel()->SetTutorialClear();

    // The store delivers the order again and the backend counts it paid; the history cannot say it was granted. It
    // is not granted again, nor is a new order granted without its record: both stay with the store.
    for (const std::string order : { "order 1", "order 2" }) {
        SCOPED_TRACE(order);
        EXPECT_FALSE(restarted->IsOrderGranted(order));
        const Engine::Task<bool> held = restarted->GrantRewardAsync("mrv_gem_500", order);
        RunUntil([&] { return held.IsDone(); });
        ASSERT_TRUE(held.IsDone());
        EXPECT_THROW(held.Result(), std::runtime_error);
        EXPECT_EQ(next->UserCurrencyModel()->GetCurrencyAmount(Gem), 1000) << "granted twice";
        EXPECT_TRUE(next->UserIapPurchaseModel()->GetPurchaseHistory().empty());
    }
    EXPECT_EQ(Uploads(), 1u);
    Run(next->StopServerSyncAsync());
}

// A start whose backend holds one document that cannot be read leaves that model out of uploads. Only a grant that
// would write it waits, with its order, for a start that reads it: its record, or its rewards, would be lost.
TEST_F(PurchaseGrantSaveTest, AnUnreadableDocumentHoldsOnlyTheGrantsThatWriteItsModel)
{
    server.emplace(std::vector { Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{}})") });
    const Engine::Owned<RandomBoxService> boxes
        = Engine::New<RandomBoxService>(Engine::Ref<IRewardService>(rewards.Get()), data, tables->Manager());
    GlobalServiceLocator::Instance().Register<IRandomBoxService>(boxes.Get());
    struct Case {
        const char* document;
        const char* product;
        bool granted;
    };
    const Case cases[] = {
        { "UserTraitModel", "mrv_gem_500", true }, { "UserHeroModel", "mrv_gem_500", true },
        { "UserInfoModel", "mrv_gem_500", true }, // gems are no experience
        { "UserPackageModel", "mrv_gem_500", true }, // not a condition package
        { "UserCurrencyModel", "mrv_gem_500", false }, { "UserIapPurchaseModel", "mrv_gem_500", false },
        { "UserHeroModel", "mrv_pack_hero", false }, // its box opens into a hero
        { "UserPackageModel", "mrv_chain_relic_1", false }, // a condition package, whose exposure it consumes
    };
    for (const Case& test : cases) {
        const std::string order = std::string(test.document) + " " + test.product;
        SCOPED_TRACE(order);
        errors.clear();
        Engine::Owned<SaveManager> nextSave = Engine::New<SaveManager>();
        Run(nextSave->Initialize());
        const Engine::Ref<UserDataManager> next
            = Engine::SceneManager::ActiveScene().CreateRoot("next data")->AddComponent<UserDataManager>();
        Run(next->Initialize(Engine::Ref<ISaveService>(nextSave.Get())));
        next->ApplyServerDocuments({ { .key = test.document, .data = Engine::JsonValue("{not a document") } });
        ASSERT_EQ(errors.size(), 1u);
        ASSERT_FALSE(next->UploadsEveryModel());
        next->UserTutorialModel()->SetTutorialClear();
        const Engine::Ref<RewardManager> nextRewards = StartRewards(next);
        const Engine::Ref<PurchaseManager> restarted = StartPurchases(next);
        const int64_t gemsBefore = next->UserCurrencyModel()->GetCurrencyAmount(Gem);

        const Engine::Task<bool> grant = restarted->GrantRewardAsync(test.product, order);
        RunUntil([&] { return grant.IsDone(); });
        ASSERT_TRUE(grant.IsDone());
        if (test.granted) {
            EXPECT_TRUE(grant.Result());
            EXPECT_TRUE(restarted->IsOrderGranted(order));
            EXPECT_GT(next->UserCurrencyModel()->GetCurrencyAmount(Gem), gemsBefore);
        } else {
            EXPECT_THROW(grant.Result(), std::runtime_error);
            EXPECT_EQ(next->UserCurrencyModel()->GetCurrencyAmount(Gem), gemsBefore) << "granted while held";
            EXPECT_TRUE(next->UserIapPurchaseModel()->GetPurchaseHistory().empty());
        }
        Run(next->StopServerSyncAsync());
        restarted->GetNode().DestroyImmediate();
        nextRewards->GetNode().DestroyImmediate();
        next->GetNode().DestroyImmediate();
    }
    GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
}

} // namespace
} // namespace Morvane::Template::Testing
