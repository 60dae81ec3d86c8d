/*
 * Exercises mail, notices and coupons, first with a small content text handed to the server and
 * then with the content shipped with the game. A mail arrives once its start time has come, while
 * its level rule is applied when it is received. Notices depend on dates and on the client's
 * version, and a coupon pays an account once. The shipped content is tested both through a running
 * server, including an image fetched over HTTPS, and by reading its texts for missing languages
 * and wrong names.
 */
#include "BackendFixture.h"
#include "SourceDir.h"
#include "server/backend/BackendContent.h"

#include <fstream>
#include <iterator>

namespace Backend::Testing {
namespace {

// The entries each stand for a rule: a mail that pays, one held back by level and one by a start
// far ahead; a notice long begun, an alert, one past its end and one for clients from 2.0.0; a
// coupon without a limit, one with a single use and one that holds nothing.
constexpr const char* Content = R"({
  "mails": [
    { "id": "welcome", "title": "Welcome", "content": "A gift", "rewards": [{ "item_id": 2, "item_count": 100 }] },
    { "id": "veteran", "title": "Veteran", "content": "For level 10", "minLevel": 10, "rewards": [{ "item_id": 2, "item_count": 5 }] },
    { "id": "later", "title": "Later", "content": "Not yet", "start": "2099-01-01T00:00:00Z", "rewards": [] }
  ],
  "notices": [
    { "_id": "n1", "notice_type": "normal", "title": "Patch", "content": "Notes", "start_date": "2020-01-01T00:00:00Z" },
    { "_id": "n2", "notice_type": "alert", "title": "Event", "content": "Starts", "click_action": "OPEN_URL|https://example.org" },
    { "_id": "n3", "notice_type": "normal", "title": "Old", "end_date": "2021-01-01T00:00:00Z" },
    { "_id": "n4", "notice_type": "normal", "title": "New clients", "min_version": "2.0.0" }
  ],
  "coupons": [
    { "code": "SPRING", "rewards": [{ "item_id": 3, "item_count": 1 }] },
    { "code": "ONCE", "maxUses": 1, "rewards": [{ "item_id": 3, "item_count": 2 }] },
    { "code": "EMPTY", "rewards": [] }
  ]
})";

class MailCallsTest : public BackendTest {
protected:
    void SetUp() override { Start(false, Content); }
};

TEST_F(MailCallsTest, ContentMailArrivesOnceAndPaysOnce)
{
    auto client = NewClient();
    const auto login = client.LoginGuest("device");
    EXPECT_TRUE(login.data["hasUnreadMail"].get<bool>());
    const auto mails = client.Call("/v1/post/find", Json::object()).data["userMailData"];
    // Two of the three mails arrive, as the third starts in 2099. The veteran mail is listed
    // although this account may not receive it yet. The second find must not deliver the same
    // mails again.
    ASSERT_EQ(mails.size(), 2u);
    ASSERT_EQ(client.Call("/v1/post/find", Json::object()).data["userMailData"].size(), 2u);
    std::string welcome, veteran;
    // Mails are told apart by title, so their order does not matter. Anything not titled Welcome
    // counts as the veteran mail, which works because exactly two have arrived.
    for (const auto& mail : mails)
        (mail["post_title"] == "Welcome" ? welcome : veteran) = mail["mail_uuid"].get<std::string>();

    const auto received = client.Call("/v1/post/receive", { { "mail_uuid", welcome } });
    ASSERT_EQ(received.code, 200);
    EXPECT_EQ(received.data["changedItems"], Json::parse(R"([{"item_id":2,"item_count":100}])"));
    // The two refusals differ: Conflict for a mail already received, Forbidden for one whose level
    // is not reached.
    EXPECT_EQ(client.Call("/v1/post/receive", { { "mail_uuid", welcome } }).code, Codes::Conflict);
    EXPECT_EQ(client.Call("/v1/post/receive", { { "mail_uuid", veteran } }).code, Codes::Forbidden);

    auto stranger = NewClient();
    ASSERT_EQ(stranger.LoginGuest("other").code, 200);
    // The owner got Forbidden for this uuid, but another account gets NotFound, since a mail is
    // looked up only among the caller's own.
    EXPECT_EQ(stranger.Call("/v1/post/receive", { { "mail_uuid", veteran } }).code, Codes::NotFound);
    EXPECT_EQ(stranger.Call("/v1/post/delete", { { "mail_uuid", veteran } }).code, Codes::NotFound);

    // Neither mail can pay, one being received already and the other still out of reach, so the
    // batch brings no items.
    const auto all = client.Call("/v1/post/receiveAll", { { "mail_uuid_list", { welcome, veteran } } });
    EXPECT_EQ(all.data["changedItems"], Json::array());
    // The reply to a delete holds the mails that remain, so no further find is needed to see that
    // the veteran mail is still there.
    const auto left = client.Call("/v1/post/delete", { { "mail_uuid", welcome } }).data["userMailData"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["mail_uuid"], veteran);
}

TEST_F(MailCallsTest, NoticesFollowTheirWindowsAndAlertsComeApart)
{
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("device").code, 200);
    const auto full = client.Call("/v1/notice/list", Json::object()).data;
    // Only n1 is left: n2 is an alert and listed apart, n3 ended in 2021 and n4 asks for a newer
    // client.
    ASSERT_EQ(full["notices"].size(), 1u);
    EXPECT_EQ(full["notices"][0]["_id"], "n1");
    const auto alerts = client.Call("/v1/notice/list", { { "type", "alert" } }).data;
    EXPECT_FALSE(alerts.contains("notices"));
    ASSERT_EQ(alerts["alerts"].size(), 1u);
    EXPECT_EQ(alerts["alerts"][0]["click_action"], "OPEN_URL|https://example.org");
    // 2.1.0 satisfies the 2.0.0 that n4 asks for, so n4 joins n1. The new version counts at the
    // next call, without another login.
    client.appVersion = "2.1.0";
    EXPECT_EQ(client.Call("/v1/notice/list", Json::object()).data["notices"].size(), 2u);
}

TEST_F(MailCallsTest, CouponsPayOncePerAccountAndRefuseWhatTheyCannotGive)
{
    auto first = NewClient(), second = NewClient();
    ASSERT_EQ(first.LoginGuest("a").code, 200);
    ASSERT_EQ(second.LoginGuest("b").code, 200);
    const auto spring = first.Call("/v1/coupon/useCoupon", { { "coupon_number", "SPRING" } });
    ASSERT_EQ(spring.code, 200);
    EXPECT_EQ(spring.data["changedItems"][0]["item_count"], 1);
    struct Case {
        TestClient* client;
        const char* code;
        int expected;
    };
    // The order matters, as the cases build on one another. SPRING was used by the first account
    // above, so it conflicts there but still pays the second. ONCE has one use for all accounts
    // together, so after the first takes it the second finds nothing. The lower-case spelling
    // fails because codes are matched by case.
    for (const auto& c : { Case { &first, "SPRING", Codes::Conflict }, Case { &second, "SPRING", 200 },
             Case { &first, "ONCE", 200 }, Case { &second, "ONCE", Codes::NotFound },
             Case { &first, "EMPTY", Codes::NotFound }, Case { &first, "spring", Codes::NotFound } }) {
        const auto reply = c.client->Call("/v1/coupon/useCoupon", { { "coupon_number", c.code } });
        EXPECT_EQ(reply.code, c.expected) << c.code;
        // The refusals differ in code but share one message key.
        if (reply.code != 200)
            EXPECT_EQ(reply.localizeKey, "toast_coupon_invalid") << c.code;
    }
}

} // namespace
} // namespace Backend::Testing

namespace Backend::Testing {
namespace {

TEST(ShippedContentTest, TheShippedContentGreetsNewPlayersInTheirLanguageAndRanksByTheDesignTables)
{
    TemporaryFolder folder;
    BackendSettings settings;
    settings.dataDir = folder.Path();
    settings.contentDir = MorvaneSourceDir() / "content";
    settings.workerThreads = 4;
    BackendServer server(settings);
    server.Start();
    // The client trusts the certificate in the server's data folder, so it is created once the
    // server has started.
    TestClient client(server.Connection(), folder.Path() / "backend-certificate.pem");
    // Logs in with a full body because the language has to be given: the Korean title looked for
    // below depends on it.
    const auto login = client.Call("/v1/account/createAccountOrLogin",
        { { "platform_type", "GUEST" }, { "platform_data", "device" }, { "originalSystemCode", "Korean" },
            { "language", "ko" } });
    ASSERT_EQ(login.code, 200);
    const auto mail = client.Call("/v1/post/find", Json::object()).data["userMailData"];
    ASSERT_FALSE(mail.empty());
    EXPECT_TRUE(std::any_of(
        mail.begin(), mail.end(), [](const Json& m) { return m["post_title"] == "모르베인에 오신 것을 환영합니다!"; }));
    const auto notices = client.Call("/v1/notice/list", Json::object()).data["notices"];
    ASSERT_FALSE(notices.empty());
    const auto image = notices[0]["image_url"].get<std::string>();
    // The image must lie on this server, because the code below cuts off the server's own url by
    // length to get the path.
    ASSERT_TRUE(image.starts_with(server.Connection().url + "/images/")) << image;
    // Without the scheme, the rest is split at its last colon, so host:8443 gives the name host
    // and the port 8443.
    const auto hostPort = server.Connection().url.substr(std::string("https://").size());
    httplib::SSLClient images(
        hostPort.substr(0, hostPort.rfind(':')), std::stoi(hostPort.substr(hostPort.rfind(':') + 1)));
    images.set_ca_cert_path((folder.Path() / "backend-certificate.pem").c_str());
    images.enable_server_certificate_verification(true);
    const auto png = images.Get(image.substr(server.Connection().url.size()).c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(png->body.substr(1, 3), "PNG");
    for (const auto* forbidden :
        { "/images/../sealing-password", "/images/..%2Fsealing-password", "/images/.hidden.png" })
        EXPECT_NE(images.Get(forbidden)->status, 200) << forbidden;
    EXPECT_FALSE(client.Call("/v1/pvp/getRank", Json::object()).data["rankingRewards"].empty());
    EXPECT_EQ(client.Call("/v1/coupon/useCoupon", { { "coupon_number", "MORVANE2027" } }).code, 200);
}

TEST(ShippedNoticesTest, SpeakBothLanguagesAndPromiseNoModeTheLobbyCannotOpen)
{
    // The lobby opens co-op and duels only; a notice that sends a new player to the idle tower or a dungeon
    // promises a door that is not there, and a link to a site that does not exist is a button that opens nothing.
    const auto content = BackendContent::Load(MorvaneSourceDir() / "content/settings/BackendContent.json");
    // With no notices the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(content.Notices().empty());
    for (const auto& notice : content.Notices()) {
        SCOPED_TRACE(notice.value("_id", ""));
        for (const char* field : { "title", "content" })
            for (const char* language : { "en", "ko" })
                EXPECT_FALSE(notice[field].value(language, "").empty()) << field << " in " << language;
        // Joining both languages lets one search for each word cover them. It also finds parts of
        // words, so a text with "towering" would fail on "tower".
        const std::string text =
            notice["content"]["en"].get<std::string>() + " " + notice["content"]["ko"].get<std::string>();
        for (const char* unreachable : { "idle", "dungeon", "tower", "방치", "던전", "탑" })
            EXPECT_EQ(text.find(unreachable), std::string::npos) << unreachable;
        // A notice without a click action counts as an empty string and passes.
        EXPECT_EQ(notice.value("click_action", "").find(".example"), std::string::npos);
    }
}

TEST(ShippedNoticesTest, NameTheGameInKoreanAsItsTitleDoes)
{
    // The title and its caption read 모르베인; a notice or a mail that calls the game otherwise names another one.
    const std::string shipped = [] {
        // The content is read as plain text and not parsed, so mails, notices and everything else
        // in it are searched at once.
        std::ifstream file(MorvaneSourceDir() / "content/settings/BackendContent.json");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    // A file that could not be read would give an empty string, in which the wrong spelling is of
    // course not found. Requiring the English name first stops the test in that case.
    ASSERT_NE(shipped.find("Morvane"), std::string::npos);
    EXPECT_EQ(shipped.find("모르반"), std::string::npos);
    EXPECT_NE(shipped.find("모르베인"), std::string::npos);
}

} // namespace
} // namespace Backend::Testing
