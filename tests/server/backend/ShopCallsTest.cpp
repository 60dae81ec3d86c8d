#include "BackendFixture.h"
#include "server/backend/Database.h"
#include "server/backend/ServerClock.h"

namespace Backend::Testing {
namespace {

constexpr const char* Content = R"({
  "products": [
    { "productId": "gems_100" },
    { "productId": "vip_30", "membership": "vip", "days": 30 },
    { "productId": "vvip_30", "membership": "vvip", "days": 30, "skipAds": true }
  ]
})";

class ShopCallsTest : public BackendTest {
protected:
    void SetUp() override
    {
        Start(false, Content);
        server->Clock().Set(*ServerClock::ParseIso("2027-01-06T12:00:00Z"));
    }

    static Json Purchase(const std::string& order, const std::string& product)
    {
        return { { "receipt", Json { { "orderId", order }, { "productId", product } }.dump() }, { "att_status", 0 } };
    }
};

TEST_F(ShopCallsTest, AnOrderIsPaidOnceAndMembershipsExtend)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("buyer").code, 200);
    EXPECT_EQ(client.Call("/v1/shop/purchase", Purchase("order-1", "gems_100")).code, 200);
    EXPECT_EQ(client.Call("/v1/shop/purchase", Purchase("order-1", "gems_100")).code, Codes::Conflict);
    EXPECT_EQ(client.Call("/v1/shop/purchase", Purchase("order-2", "unknown")).code, Codes::NotFound);
    EXPECT_EQ(
        client.Call("/v1/shop/purchase", { { "receipt", "not json" }, { "att_status", 0 } }).code, Codes::BadRequest);

    auto other = NewClient();
    ASSERT_EQ(other.LoginGuest("other").code, 200);
    // Refused as another account's order, not as this account's own paid one, which the game may still grant.
    EXPECT_EQ(other.Call("/v1/shop/purchase", Purchase("order-1", "gems_100")).code, Codes::Forbidden);

    const auto vip = client.Call("/v1/shop/purchase", Purchase("order-3", "vip_30")).data["userDataObject"];
    // The clock runs on from where the test set it: compare to the minute.
    const auto minute = [](const Json& date) { return date.get<std::string>().substr(0, 16); };
    EXPECT_EQ(minute(vip["vip_expired_date"]), "2027-02-05T12:00");
    const auto more = client.Call("/v1/shop/purchase", Purchase("order-4", "vip_30")).data["userDataObject"];
    EXPECT_EQ(minute(more["vip_expired_date"]), "2027-03-07T12:00");
    EXPECT_FALSE(more["enable_speed_play"].get<bool>());
    const auto vvip = client.Call("/v1/shop/purchase", Purchase("order-5", "vvip_30")).data["userDataObject"];
    EXPECT_TRUE(vvip["enable_speed_play"].get<bool>());
    EXPECT_TRUE(vvip["skip_ads"].get<bool>());
    const auto login = client.LoginGuest("buyer").data["userData"];
    EXPECT_EQ(minute(login["vvip_expired_date"]), "2027-02-05T12:00");
    EXPECT_TRUE(login["enable_speed_play"].get<bool>());
}

TEST_F(ShopCallsTest, ARefundedOrderIsListedWithItsDeadlineUntilItIsBoughtAgain)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("buyer").code, 200);
    ASSERT_EQ(client.Call("/v1/shop/purchase", Purchase("order-1", "gems_100")).code, 200);
    {
        // What an operator does when the store reports a refund.
        Database db(folder.Path() / "backend.sqlite");
        db.Execute("UPDATE purchases SET refunded = 1, refund_ms = ? WHERE order_id = 'order-1'",
            { *ServerClock::ParseIso("2027-01-05T00:00:00Z") });
    }
    const auto refunds = client.LoginGuest("buyer").data["refundData"];
    ASSERT_EQ(refunds.size(), 1u);
    EXPECT_EQ(refunds[0]["refundOrderId"], "order-1");
    EXPECT_EQ(refunds[0]["refundProductId"], "gems_100");
    EXPECT_EQ(refunds[0]["refundDate"].get<std::string>().substr(0, 19), "2027-01-05T00:00:00");
    EXPECT_EQ(refunds[0]["remainTime"].get<std::string>().substr(0, 19), "2027-01-12T00:00:00");

    auto again = Purchase("order-2", "gems_100");
    again["refundOriginalOrderId"] = "order-1";
    ASSERT_EQ(client.Call("/v1/shop/purchase", again).code, 200);
    EXPECT_TRUE(client.LoginGuest("buyer").data["refundData"].empty());
}

} // namespace
} // namespace Backend::Testing
