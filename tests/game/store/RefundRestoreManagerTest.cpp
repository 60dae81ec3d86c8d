/*
 * Feeds refund lists to the refund service through the transport's static response event and
 * checks the list, the order ids and the start-up gate that follow from them. The clock is set to
 * noon on 6 January 2027 before the service starts, and the deadlines in the test data are past or
 * still open against that moment. One service object lives through a whole test, so a later answer
 * acts on the list that the earlier ones left behind.
 */
#include "game/store/RefundRestoreManager.h"

#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class ListChanges final : public Engine::Object {
public:
    void Changed() { ++count; }
    int count = 0;
};

/// The refund list as backend answers fill it; the service hears every answer the transport reports.
class RefundRestoreManagerTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        hub->GetEvent<TimeEventChannel>()->SetClock(Engine::DateTime::FromParts(2027, 1, 6, 12));
        refunds = Engine::SceneManager::ActiveScene().CreateRoot("refunds")->AddComponent<RefundRestoreManager>();
        // Initialisation runs to its end before the counter subscribes, so a change raised while
        // the service starts is not in the count.
        Finish(refunds->Initialize());
        refunds->OnRefundListChanged.Subscribe(changes.Get(), &ListChanges::Changed);
    }
    void TearDown() override
    {
        // The event belongs to the class, not to an instance, so a subscription would outlive this
        // test and hear the answers of the next one.
        CavrixTransport::ResponseReceived.Clear();
        PlayerDataFixture::TearDown();
    }
    static void Answer(int code, std::string_view data)
    {
        CavrixTransport::ResponseReceived.Raise(code, std::string(), Engine::JsonValue::Parse(data));
    }

    Engine::Owned<ListChanges> changes = Engine::New<ListChanges>();
    Engine::Ref<RefundRestoreManager> refunds;
};

TEST_F(RefundRestoreManagerTest, AnswersWithRefundDataReplaceTheListEarliestDeadlineFirst)
{
    // The third row has a deadline that is no date and the fourth has no product id; each costs
    // one logged error. The other two are sorted by deadline, so the 5th comes before the 9th
    // although it was sent second.
    Answer(200, R"({"refundData": [
        {"refundProductId": "mrv_gem_500", "refundDate": "2027-01-01T00:00:00Z", "remainTime": "2027-01-09T00:00:00Z", "refundOrderId": "b"},
        {"refundProductId": "mrv_gem_80", "refundDate": "2027-01-01T00:00:00Z", "remainTime": "2027-01-05T00:00:00Z"},
        {"refundProductId": "mrv_gem_500", "refundDate": "2027-01-01T00:00:00Z", "remainTime": "soon"},
        {"refundDate": "2027-01-01T00:00:00Z", "remainTime": "2027-01-09T00:00:00Z"}]})");
    EXPECT_EQ(changes->count, 1);
    ASSERT_EQ(refunds->PendingCount(), 2) << "the two malformed ones are dropped";
    EXPECT_EQ(refunds->Current()->ProductId(), "mrv_gem_80");
    EXPECT_FALSE(refunds->Current()->OrderId()) << "no order id is kept as none";
    EXPECT_TRUE(refunds->HasExpired()) << "its deadline, the 5th, has passed";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors.back().find("productId=(없음)"), std::string::npos);

    Answer(200, R"({"other": 1})");
    Answer(500, R"({"refundData": []})");
    EXPECT_EQ(refunds->PendingCount(), 2) << "answers without the list, or failed ones, change nothing";
    // An empty list is a valid answer, unlike a missing one: it removes both entries and raises
    // the second change, while the two answers before it raised none.
    Answer(200, R"({"refundData": []})");
    EXPECT_FALSE(refunds->HasPending());
    EXPECT_EQ(changes->count, 2);
}

TEST_F(RefundRestoreManagerTest, NoOrderIdIsNamedUnlessARePurchaseRunsAndNothingIsBoughtWithoutAStore)
{
    Answer(200, R"({"refundData": [
        {"refundProductId": "mrv_gem_500", "refundDate": "2027-01-01T00:00:00Z", "remainTime": "2027-01-09T00:00:00Z", "refundOrderId": "late"},
        {"refundProductId": "mrv_gem_500", "refundDate": "2027-01-01T00:00:00Z", "remainTime": "2027-01-08T00:00:00Z", "refundOrderId": "early"}]})");
    // Two pending refunds match this product, yet neither "early" nor "late" is handed out,
    // because a pending refund alone does not make a purchase a restore.
    EXPECT_FALSE(refunds->GetRestoreOrderId("mrv_gem_500"));
    EXPECT_FALSE(refunds->IsRestorePurchase("mrv_gem_500"));
    // Starts as true so that the false expected below has to come from the task.
    bool bought = true;
    [&]() -> void {
        auto task = refunds->PurchaseCurrentAsync();
        for (int i = 0; i < 10 && !task.IsDone(); ++i)
            Tick();
        bought = task.Result();
    }();
    EXPECT_FALSE(bought) << "no store service";
    EXPECT_EQ(refunds->PendingCount(), 2);
}

/// The start-up gate: a warning closed before its deadline lets the player through; past the deadline the warning
/// comes back each time it closes, until the product is bought again and the list empties.
TEST_F(RefundRestoreManagerTest, TheGateLetsAWarningThroughButKeepsABanShutUntilTheListEmpties)
{
    int opens = 0;
    // Samples whether the warning is up at the moment of the call. It counts one per round at
    // most, not the openings themselves.
    const auto countOpens = [&] {
        if (popupChannel->IsPopupActive(EPopupType::Popup_RefundWarning))
            ++opens;
    };
    const auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Tick();
    };
    // The warning popup reads the list through the service, as start-up registers it.
    GlobalServiceLocator::Instance().Register<IRefundRestoreService>(static_cast<IRefundRestoreService*>(refunds.Get()));

    {
        Engine::Task<> gate = refunds->RunGateAsync({});
        tick(1);
        EXPECT_TRUE(gate.IsDone()) << "nothing pending: no popup";
        EXPECT_FALSE(popupChannel->HasActivePopup());
    }

    Answer(200, R"({"refundData": [{"refundProductId": "mrv_gem_500", "refundDate": "2027-01-01T00:00:00Z",
        "remainTime": "2027-01-07T00:00:00Z", "refundOrderId": "soon"}]})");
    {
        Engine::Task<> gate = refunds->RunGateAsync({});
        tick(5);
        countOpens();
        ASSERT_EQ(opens, 1);
        EXPECT_FALSE(gate.IsDone()) << "the gate waits for the warning";
        popupChannel->RequestPopupClose(EPopupType::Popup_RefundWarning);
        tick(5);
        EXPECT_TRUE(gate.IsDone()) << "a warning before its deadline lets the player through";
        EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_RefundWarning)) << "shown once";
        gate.Result();
    }

    Answer(200, R"({"refundData": [{"refundProductId": "mrv_gem_500", "refundDate": "2026-12-20T00:00:00Z",
        "remainTime": "2027-01-05T00:00:00Z", "refundOrderId": "late"}]})");
    {
        Engine::Task<> gate = refunds->RunGateAsync({});
        // The earlier gate left the count at 1.
        opens = 0;
        for (int round = 0; round < 3; ++round) {
            tick(5);
            countOpens();
            popupChannel->RequestPopupClose(EPopupType::Popup_RefundWarning);
        }
        // The warning returns a fourth time after the third close. Nothing samples it, so the
        // count stays at 3 while the popup is active.
        tick(5);
        EXPECT_EQ(opens, 3) << "past its deadline the warning reopens at each close";
        EXPECT_FALSE(gate.IsDone());
        EXPECT_TRUE(popupChannel->IsPopupActive(EPopupType::Popup_RefundWarning));
        // No close is requested here: the emptied list itself has to take the popup down and end
        // the gate.
        Answer(200, R"({"refundData": []})");
        tick(5);
        EXPECT_TRUE(gate.IsDone()) << "bought again: the list empties, the popup closes and the gate opens";
        EXPECT_FALSE(popupChannel->HasActivePopup());
        gate.Result();
    }
}

} // namespace
} // namespace Morvane::Template::Testing
