#include "game/store/IAPManager.h"

#include "SourceDir.h"
#include "engine/base/CompletionSource.h"
#include "engine/device/FileText.h"
#include "engine/device/NetworkStatus.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/api/CX.h"
#include "game/scenes/ServiceInitializer.h"
#include "platform/store/DesktopStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <utility>

namespace Morvane::Template {
namespace {

using BackendClientTesting::BackendClientTest;

/// The reward granter the purchase layer installs, as the store service sees it: it records each grant and
/// answers as told, or throws; and it says which orders its saved data holds.
class Granter final : public Engine::Object {
public:
    Engine::Task<bool> Grant(std::string productId, std::string transactionId)
    {
        if (stopBeforeGrant) {
            stopBeforeGrant = false;
            throw Engine::OperationCanceled(); // the game is gone before the grant is saved
        }
        if (const auto held = std::exchange(hold, nullptr)) {
            holding = true;
            co_await held->Task();
            holding = false;
        }
        grants.push_back(productId + " " + transactionId);
        if (throwNext) {
            throwNext = false;
            throw std::runtime_error("the save failed");
        }
        if (unsavedNext) {
            unsavedNext = false;
            throw RewardNotSavedError("granted, and the save refused");
        }
        if (answer)
            saved.insert(transactionId);
        if (stopAfterGrant) {
            stopAfterGrant = false;
            throw Engine::OperationCanceled(); // the game is gone before the order is confirmed
        }
        co_return answer;
    }
    bool IsGranted(std::string transactionId) { return saved.contains(transactionId); }
    std::vector<std::string> grants;
    std::set<std::string> saved;
    bool answer = true;
    bool throwNext = false;
    bool unsavedNext = false;
    bool stopBeforeGrant = false;
    bool stopAfterGrant = false;
    std::shared_ptr<Engine::CompletionSource<bool>> hold; // the next grant waits for it
    bool holding = false;
};

/// A screen waiting for its purchase: it hears each answer, and may buy again from inside the answer.
class Buyer final : public Engine::Object {
public:
    void Heard(bool success, std::string key)
    {
        answers.push_back((success ? "ok " : "no ") + key);
        if (buyAgainOnAnswer) {
            buyAgainOnAnswer = false;
            store->PurchaseProduct("mrv_gem_500", { this, &Buyer::Heard });
        }
    }
    std::vector<std::string> answers;
    bool buyAgainOnAnswer = false;
    Engine::Ref<IAPManager> store;
};

class IAPManagerTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
        ServiceInitializer::SetContentRoot(MorvaneSourceDir() / "content");
        Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content/templates");
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
        IStoreClient::SetCurrent(&client);
        settings.dataDir = backendFolder.Path();
        settings.contentDir = MorvaneSourceDir() / "content";
        settings.workerThreads = 4;
        backend = std::make_unique<Backend::BackendServer>(settings);
        backend->Start();
        Cavrix::LoadConnection(settings.dataDir / "connection.json");
        ASSERT_TRUE(Run(CX::Account::CreateAccountOrLogin(
                            { .platform_type = "GUEST", .platform_data = DeviceId(), .language = "en" }))
                        .isRspOK());
        StartStore();
    }
    void TearDown() override
    {
        IStoreClient::SetCurrent(nullptr);
        Engine::NetworkStatus::Simulate(std::nullopt);
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }

    /// The store service as start-up makes it: connected, granter installed, catalogue fetched.
    void StartStore()
    {
        store = Engine::SceneManager::ActiveScene().CreateRoot("store")->AddComponent<IAPManager>();
        buyer->store = store;
        Run(store->InitializeAsync({}));
        store->SetRewardGranter({ granter.Get(), &Granter::Grant });
        store->SetGrantedOrderChecker({ granter.Get(), &Granter::IsGranted });
        ASSERT_TRUE(Run(store->FetchProductsAsync({ { "mrv_gem_500" }, { "mrv_gem_80" }, { "" } })));
    }
    /// The game stops: the service goes with its scene, whatever it was doing.
    void KillGame()
    {
        store->GetNode().DestroyImmediate();
        Engine::FrameLoop::Step();
    }
    Engine::Ref<Platform::UI_DesktopPurchaseSheet> WaitForSheet()
    {
        RunUntil([this] { return static_cast<bool>(client.Controller()->Sheet()); });
        return client.Controller()->Sheet();
    }
    void Buy(const std::string& productId) { store->PurchaseProduct(productId, { buyer.Get(), &Buyer::Heard }); }
    void WaitForAnswers(size_t count)
    {
        RunUntil([&] { return buyer->answers.size() >= count; });
    }
    static void RunFrames(int frames)
    {
        int left = frames;
        RunUntil([&left] { return left-- <= 0; });
    }
    /// The orders the store keeps on the device, paid and not yet confirmed.
    static size_t PendingOrders()
    {
        const std::string text
            = Engine::ReadFileText(Engine::DataFolder::Current().Path() / Platform::DesktopStoreClient::OrdersFileName)
                  .value_or("");
        return text.empty() ? 0 : Engine::JsonValue::Parse(text).Member("pending").Size();
    }

    Engine::Testing::TemporaryFolder backendFolder;
    Backend::BackendSettings settings;
    Platform::DesktopStoreClient client;
    Engine::Owned<Granter> granter = Engine::New<Granter>();
    Engine::Owned<Buyer> buyer = Engine::New<Buyer>();
    Engine::Ref<IAPManager> store;
};

TEST_F(IAPManagerTest, AConfirmedSheetIsValidatedGrantedOnceAndConfirmed)
{
    EXPECT_TRUE(store->IsInitialized());
    EXPECT_EQ(store->GetProductPrice("mrv_gem_500"), "$4.99");
    EXPECT_EQ(store->GetProductPrice("mrv_unknown"), "N/A");
    EXPECT_EQ(store->GetProductOriginPrice("mrv_gem_500", 50), "$9.98");
    EXPECT_EQ(store->GetProductOriginPrice("mrv_gem_500", 100), "$4.99");

    Buy("mrv_gem_500");
    Buy("mrv_gem_500"); // the same product while the first is open
    WaitForSheet()->Confirm();
    WaitForAnswers(2);
    EXPECT_EQ(
        buyer->answers, (std::vector<std::string> { "no iap_error_already_processing", "ok iap_purchase_success" }));
    ASSERT_EQ(granter->grants.size(), 1u);
    EXPECT_TRUE(granter->grants[0].starts_with("mrv_gem_500 DESKTOP."));
    EXPECT_EQ(PendingOrders(), 0u);

    // The same receipt again is refused by the backend: an order is paid once.
    store->ProcessPendingPurchases();
    RunFrames(30);
    EXPECT_EQ(granter->grants.size(), 1u);
}

TEST_F(IAPManagerTest, ACancelledSheetAnswersCancelledAndGrantsNothing)
{
    Buy("mrv_gem_80");
    WaitForSheet()->Cancel();
    WaitForAnswers(1);
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "no iap_purchase_cancelled" });
    EXPECT_TRUE(granter->grants.empty());
    // The product is free to be bought again.
    Buy("mrv_gem_80");
    WaitForSheet()->Confirm();
    WaitForAnswers(2);
    EXPECT_EQ(buyer->answers.back(), "ok iap_purchase_success");
}

TEST_F(IAPManagerTest, AnOrderPaidButNotValidatedWhenTheGameStopsIsGrantedOnceAfterTheRestart)
{
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    KillGame();
    EXPECT_TRUE(granter->grants.empty());
    EXPECT_EQ(PendingOrders(), 1u);

    StartStore(); // the store fetches purchases after the catalogue: the pending order is delivered again
    RunUntil([this] { return !granter->grants.empty() && PendingOrders() == 0; });
    EXPECT_EQ(granter->grants.size(), 1u);
    EXPECT_EQ(PendingOrders(), 0u);
    store->ProcessPendingPurchases();
    RunFrames(30);
    EXPECT_EQ(granter->grants.size(), 1u);
    EXPECT_TRUE(buyer->answers.empty()); // nobody was waiting for it
}

TEST_F(IAPManagerTest, AGrantThatThrowsKeepsTheOrderPendingAndTheNextFetchGrantsIt)
{
    granter->throwNext = true;
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    WaitForAnswers(1);
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "no iap_error_validation_unavailable" });
    EXPECT_EQ(PendingOrders(), 1u);
    errors.clear();

    // The backend saw the receipt once already and refuses it as paid; nothing of it was saved, so it is granted.
    store->ProcessPendingPurchases();
    RunUntil([] { return PendingOrders() == 0; });
    EXPECT_EQ(granter->grants.size(), 2u);
    EXPECT_EQ(granter->saved.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

// The title screen's check of the orders left pending runs while the player may reach the shop: an earlier order
// still being granted when the same product is bought again answers nobody, and the new buyer hears its own order.
TEST_F(IAPManagerTest, AnEarlierOrderStillBeingGrantedDoesNotAnswerTheNextPurchaseOfItsProduct)
{
    granter->throwNext = true;
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    WaitForAnswers(1);
    ASSERT_EQ(PendingOrders(), 1u);
    errors.clear();

    const auto hold = std::make_shared<Engine::CompletionSource<bool>>();
    granter->hold = hold;
    store->ProcessPendingPurchases();
    RunUntil([this] { return granter->holding; });
    Buy("mrv_gem_500");
    const auto sheet = WaitForSheet();
    hold->TrySetResult(true);
    RunUntil([this] { return !granter->holding && granter->grants.size() == 2; });
    RunFrames(10);
    EXPECT_EQ(buyer->answers.size(), 1u) << "told " << buyer->answers.back() << " with the store's sheet still open";

    sheet->Confirm();
    WaitForAnswers(2);
    EXPECT_EQ(buyer->answers.back(), "ok iap_purchase_success");
    EXPECT_EQ(granter->grants.size(), 3u);
    RunUntil([] { return PendingOrders() == 0; });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(IAPManagerTest, AGrantWhoseSaveFailsTellsTheBuyerItWorkedAndKeepsTheOrderUntilTheSaveGoesThrough)
{
    granter->unsavedNext = true;
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    WaitForAnswers(1);
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "ok iap_purchase_success" }) << "the reward is the player's";
    EXPECT_EQ(PendingOrders(), 1u) << "confirmed before the grant was saved";
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The next check finds the order paid and its grant unsaved: the granter saves it, and the order is confirmed.
    store->ProcessPendingPurchases();
    RunUntil([] { return PendingOrders() == 0; });
    EXPECT_EQ(granter->grants.size(), 2u);
    EXPECT_EQ(granter->saved.size(), 1u);
    EXPECT_EQ(buyer->answers.size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(IAPManagerTest, AnOrderPaidWhileTheBackendIsOutOfReachIsKeptAndGrantedOnceWhenItIsBack)
{
    Buy("mrv_gem_500");
    const auto sheet = WaitForSheet();
    // The backend goes away while the player looks at the sheet (the client's idle connection closed first, which
    // the backend's stop would otherwise wait out for seconds).
    Engine::HttpClient::Shared().CloseIdleConnections();
    backend->Stop();
    sheet->Confirm();
    WaitForAnswers(1);
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "no iap_error_validation_unavailable" });
    EXPECT_TRUE(granter->grants.empty());
    EXPECT_EQ(PendingOrders(), 1u) << "a paid order nobody could check is not consumed";
    errors.clear();
    store->ProcessPendingPurchases(); // still out of reach: checked again, and kept again
    RunUntil([this] { return !errors.empty(); });
    EXPECT_EQ(PendingOrders(), 1u);
    EXPECT_TRUE(granter->grants.empty());
    EXPECT_EQ(buyer->answers.size(), 1u);
    errors.clear();

    // The game starts again with the backend back on the same data folder.
    KillGame();
    backend = std::make_unique<Backend::BackendServer>(settings);
    backend->Start();
    Cavrix::LoadConnection(settings.dataDir / "connection.json");
    StartStore();
    RunUntil([this] { return !granter->grants.empty() && PendingOrders() == 0; });
    EXPECT_EQ(granter->grants.size(), 1u);
    EXPECT_TRUE(errors.empty());
    KillGame();
    StartStore();
    RunFrames(30);
    EXPECT_EQ(granter->grants.size(), 1u) << "granted once";
}

TEST_F(IAPManagerTest, AnOrderRefusedAsPaidIsGrantedOnlyWhenTheSavedDataLacksIt)
{
    // The game stops once the backend has counted the order paid: before the grant was saved, or after it and
    // before the store was told. Each restart finds the order pending and the backend refusing it as paid.
    for (const bool grantedBeforeTheStop : { false, true }) {
        SCOPED_TRACE(grantedBeforeTheStop ? "granted before the stop" : "stopped before the grant");
        granter->grants.clear();
        granter->saved.clear();
        (grantedBeforeTheStop ? granter->stopAfterGrant : granter->stopBeforeGrant) = true;
        Buy("mrv_gem_500");
        WaitForSheet()->Confirm();
        RunUntil([&] { return !granter->stopAfterGrant && !granter->stopBeforeGrant; });
        KillGame();
        EXPECT_EQ(PendingOrders(), 1u);
        EXPECT_EQ(granter->saved.size(), grantedBeforeTheStop ? 1u : 0u);

        errors.clear();
        StartStore();
        RunUntil([] { return PendingOrders() == 0; });
        EXPECT_EQ(granter->saved.size(), 1u);
        EXPECT_EQ(granter->grants.size(), 1u) << "granted once, whenever the game stopped";
        EXPECT_TRUE(errors.empty()) << errors.front();

        // A second restart finds nothing pending and grants nothing.
        KillGame();
        StartStore();
        RunFrames(30);
        EXPECT_EQ(granter->grants.size(), 1u);
    }
}

TEST_F(IAPManagerTest, AnOrderTheStoreDeliversAgainWithoutItsIdIsKnownByItsReceipt)
{
    // Granted, then the game stops before the store is told; the store delivers the order again without a
    // transaction id. The backend refuses it as paid, and the saved data must still be seen to hold it.
    granter->stopAfterGrant = true;
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    RunUntil([&] { return !granter->stopAfterGrant; });
    KillGame();
    const auto file = Engine::DataFolder::Current().Path() / Platform::DesktopStoreClient::OrdersFileName;
    const std::string orders = Engine::ReadFileText(file).value_or("");
    std::ofstream(file, std::ios::trunc) << std::regex_replace(
        orders, std::regex(R"("transactionId":"[^"]*")"), R"("transactionId":"")");
    ASSERT_EQ(PendingOrders(), 1u);

    errors.clear();
    StartStore();
    RunUntil([] { return PendingOrders() == 0; });
    EXPECT_EQ(granter->grants.size(), 1u) << "granted once";
    EXPECT_TRUE(errors.empty()) << "an order granted before is confirmed, not refused: " << errors.front();
}

TEST_F(IAPManagerTest, AGrantThatSaysNoConsumesTheOrderAndTellsTheCaller)
{
    granter->answer = false;
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    WaitForAnswers(1);
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "no iap_error_reward_failed" });
    EXPECT_EQ(PendingOrders(), 0u);
}

TEST_F(IAPManagerTest, AnAnswerMayStartTheNextPurchaseOfTheSameProduct)
{
    buyer->buyAgainOnAnswer = true;
    Buy("mrv_gem_500");
    WaitForSheet()->Confirm();
    WaitForSheet()->Confirm(); // the second purchase, started from inside the first answer
    WaitForAnswers(2);
    EXPECT_EQ(buyer->answers, (std::vector<std::string> { "ok iap_purchase_success", "ok iap_purchase_success" }));
    EXPECT_EQ(granter->grants.size(), 2u);
}

TEST_F(IAPManagerTest, ADeferredOrderAnswersAtOnceAndIsGrantedWhenItArrives)
{
    Buy("mrv_gem_80");
    const auto sheet = WaitForSheet();
    const std::optional<StoreProduct> product = store->GetProduct("mrv_gem_80");
    ASSERT_TRUE(product);
    client.Controller()->OnPurchaseDeferred.Raise(StoreOrder { {}, { { *product } } });
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "no iap_purchase_failed" });
    sheet->Confirm(); // later, the deferred payment goes through
    RunUntil([this] { return !granter->grants.empty() && PendingOrders() == 0; });
    EXPECT_EQ(granter->grants.size(), 1u);
    EXPECT_EQ(buyer->answers.size(), 1u);
}

TEST_F(IAPManagerTest, AnOrderOfAnUnknownProductTypeAnswersTheCallerAndIsLeftWithTheStore)
{
    Buy("mrv_gem_80");
    const auto sheet = WaitForSheet();
    std::optional<StoreProduct> product = store->GetProduct("mrv_gem_80");
    ASSERT_TRUE(product);
    product->Definition.Type = EStoreProductType::Unknown;
    client.Controller()->OnPurchasePending.Raise(
        StoreOrder { { "T-unknown", R"({"Payload":"x"})" }, { { *product } } });
    EXPECT_EQ(buyer->answers, std::vector<std::string> { "no iap_purchase_failed" });
    EXPECT_TRUE(granter->grants.empty()) << "not granted, not confirmed";
    errors.clear();
    sheet->Cancel();
    Buy("mrv_gem_80"); // no longer in progress
    WaitForSheet()->Confirm();
    WaitForAnswers(2);
    EXPECT_EQ(buyer->answers, (std::vector<std::string> { "no iap_purchase_failed", "ok iap_purchase_success" }));
}

TEST_F(IAPManagerTest, EarlyRefusalsAnswerAtOnce)
{
    Buy("");
    Buy("mrv_not_in_the_store");
    WaitForAnswers(2);
    EXPECT_EQ(buyer->answers,
        (std::vector<std::string> { "no iap_error_invalid_product_id", "no iap_error_product_not_found" }));
    EXPECT_FALSE(Run(store->FetchProductsAsync({ { "" } })));
    KillGame();
    const Engine::Ref<IAPManager> fresh
        = Engine::SceneManager::ActiveScene().CreateRoot("again")->AddComponent<IAPManager>();
    fresh->PurchaseProduct("mrv_gem_80", { buyer.Get(), &Buyer::Heard });
    EXPECT_EQ(buyer->answers.back(), "no iap_error_not_initialized");
}

TEST(IAPManagerReceiptTest, AReceiptNeedsAJsonObjectWithAPayload)
{
    EXPECT_TRUE(IAPManager::HasValidReceipt(R"({"Payload":"abc"})"));
    for (const char* receipt : { "", "[]", "not json", R"({"Payload":""})", R"({"Payload":5})", R"({"payload":"x"})" })
        EXPECT_FALSE(IAPManager::HasValidReceipt(receipt)) << receipt;
}

} // namespace
} // namespace Morvane::Template
