/*
 * Checks that the login service sends the right request for the state the device is in: a saved
 * token, no token, a linked account, or a logout that demands a manual login. The service and the
 * test's own SessionTokenStore are separate objects that meet in what is stored on the device, so
 * a test prepares a state through the store, runs a login and reads the outcome back. Requests go
 * to the real local backend or to a scripted server.
 */
#include "game/backend/account/AccountLoginService.h"

#include "BackendClientFixture.h"
#include "game/backend/api/CX.h"
#include "game/core/Crypto.h"

namespace BackendClientTesting {
namespace {

using Engine::JsonValue;
using Engine::Testing::HttpAnswer;
using namespace Morvane::Template;

class AccountLoginServiceTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        EnterPlayModeWithTestKeys();
    }

    // Steps frames until the login task ends. An empty optional means that no login came about, so
    // callers test it before reading Data.
    std::optional<AccountLoginService::LoginEnvelope> AutoLogin(Engine::CancellationToken token = {})
    {
        return Run(service->TryAutoLoginAsync(DeviceId(), token));
    }

    // Built before SetUp runs, so constructing the service must not need the data folder or the
    // test keys.
    Engine::Owned<AccountLoginService> service = Engine::New<AccountLoginService>();
    SessionTokenStore tokens;
};

TEST_F(AccountLoginServiceTest, AFirstStartLogsInAsTheDevicesGuestAndKeepsTheToken)
{
    StartBackend();
    const auto recorder = Engine::New<TransportRecorder>();
    const auto first = AutoLogin();
    ASSERT_TRUE(first && AccountLoginService::IsLoginOK(*first));
    EXPECT_EQ(recorder->started, std::vector<std::string> { "/v1/account/createAccountOrLogin" });
    EXPECT_EQ(tokens.Load(), first->Data.userData->access_token);
    EXPECT_EQ(tokens.LastLoginPlatform(), EAccountPlatformType::GUEST);

    // The next start logs in by token and keeps the token that answer hands out.
    Cavrix::Logout();
    const auto second = AutoLogin();
    ASSERT_TRUE(second && AccountLoginService::IsLoginOK(*second));
    EXPECT_EQ(recorder->started.back(), "/v1/account/loginAccountByToken");
    EXPECT_EQ(second->Data.userData->gamerId, first->Data.userData->gamerId);
    EXPECT_EQ(tokens.Load(), second->Data.userData->access_token);
}

TEST_F(AccountLoginServiceTest, ARejectedTokenFallsBackToTheGuestInTheSameCall)
{
    StartBackend();
    tokens.Save("a token the backend never issued");
    const auto recorder = Engine::New<TransportRecorder>();
    const auto answer = AutoLogin();
    ASSERT_TRUE(answer && AccountLoginService::IsLoginOK(*answer));
    EXPECT_EQ(recorder->started,
        (std::vector<std::string> { "/v1/account/loginAccountByToken", "/v1/account/createAccountOrLogin" }));
    EXPECT_NE(tokens.Load(), "a token the backend never issued");
}

TEST_F(AccountLoginServiceTest, AfterALogoutNothingIsSentUntilThePlayerLogsIn)
{
    tokens.Save("t");
    tokens.Clear();
    EXPECT_TRUE(tokens.IsManualLoginRequired());
    EXPECT_EQ(tokens.LastLoginPlatform(), EAccountPlatformType::GUEST);
    const auto recorder = Engine::New<TransportRecorder>();
    EXPECT_FALSE(AutoLogin());
    // No request was even started, so the empty result comes from the manual-login flag and not
    // from a call that failed.
    EXPECT_TRUE(recorder->started.empty());

    tokens.Save("t");
    EXPECT_FALSE(tokens.IsManualLoginRequired()) << "a saved token lets the next start log in again";
}

TEST_F(AccountLoginServiceTest, AGuestWithALinkedAccountEndsUpLoggedInAsThatAccount)
{
    StartBackend();
    const auto guest = Run(service->LoginOnceAsync(EAccountPlatformType::GUEST, DeviceId()));
    ASSERT_TRUE(AccountLoginService::IsLoginOK(guest));
    const auto linked = Run(service->LinkOnceAsync(EAccountPlatformType::AOS, "google-user-1"));
    ASSERT_TRUE(linked.isRspOK()) << linked.Message.value_or("");
    EXPECT_EQ(tokens.LastLoginPlatform(), EAccountPlatformType::AOS);

    const auto found = Run(service->SearchPlatformDataAsync(EAccountPlatformType::AOS, "google-user-1"));
    ASSERT_TRUE(found.isRspOK());
    EXPECT_TRUE(found.Data.hasData);

    // A later start on the same device, without a token.
    Cavrix::Logout();
    // Deletes just the token. tokens.Clear() would also demand a manual login, and the automatic
    // login below would then send nothing.
    Crypto::DeleteKey(SessionTokenStore::TokenKey);
    const auto recorder = Engine::New<TransportRecorder>();
    const auto answer = AutoLogin();
    ASSERT_TRUE(answer && AccountLoginService::IsLoginOK(*answer));
    // The same path appears twice: the device's guest logs in first, its answer shows the AOS
    // link, and the second call logs in as that platform. One account stands behind both, hence
    // the guest's gamerId below.
    EXPECT_EQ(recorder->started,
        (std::vector<std::string> { "/v1/account/createAccountOrLogin", "/v1/account/createAccountOrLogin" }));
    EXPECT_EQ(answer->Data.userData->gamerId, guest.Data.userData->gamerId);
    EXPECT_EQ(tokens.LastLoginPlatform(), EAccountPlatformType::AOS);
}

TEST_F(AccountLoginServiceTest, NetworkFailuresAreRetriedEveryTwoSecondsUntilCancelled)
{
    const auto loginAnswer
        = HttpAnswer(200, "", R"({"code":200,"data":{"userData":{"gamerId":"g","access_token":"fresh"}}})");
    {
        // No token is stored yet, so each attempt is a guest login. Three requests have two waits
        // between them, hence the factor 2 below; the waits pass on the virtual clock, at 1/60
        // second per frame.
        ScriptedServer server({ HttpAnswer(503, "", ""), HttpAnswer(503, "", ""), loginAnswer });
        const double started = Engine::Time::UnscaledTime();
        const auto answer = AutoLogin();
        ASSERT_TRUE(answer);
        EXPECT_EQ(server.Requests().size(), 3u);
        EXPECT_GE(Engine::Time::UnscaledTime() - started, 2 * AccountLoginService::RetryDelaySeconds);
        EXPECT_EQ(tokens.Load(), "fresh");
    }
    {
        // HTTP 200 with an error code inside is an answer, not a network failure, so it must end
        // the call after one request.
        ScriptedServer server({ HttpAnswer(200, "", R"({"code":403,"hasError":true})") });
        // The block above stored "fresh". Left in place, it would be tried before the guest and
        // make two requests instead of one.
        Crypto::DeleteKey(SessionTokenStore::TokenKey);
        EXPECT_FALSE(AutoLogin()) << "a refused guest yields nothing";
        EXPECT_EQ(server.Requests().size(), 1u);
    }
    {
        ScriptedServer server({ HttpAnswer(503, "", "") });
        Engine::CancellationSource cancel;
        // Not run through AutoLogin, which would wait for the end of a task that keeps retrying:
        // the single 503 repeats for each request.
        const auto task = service->TryAutoLoginAsync(DeviceId(), cancel.Token());
        // A second request proves that the retry loop is going when the cancel arrives. RunUntil
        // gives up silently after ten seconds, so the IsCanceled check also catches a task that
        // did not end.
        RunUntil([&] { return server.Requests().size() >= 2; });
        cancel.Cancel();
        RunUntil([&] { return task.IsDone(); });
        EXPECT_TRUE(task.IsCanceled());
    }
}

TEST_F(AccountLoginServiceTest, LoggingInByGamerIdLeavesTheTokenAlone)
{
    StartBackend(true);
    const auto guest = Run(service->LoginOnceAsync(EAccountPlatformType::GUEST, DeviceId()));
    ASSERT_TRUE(AccountLoginService::IsLoginOK(guest));
    const auto token = tokens.Load();
    const auto byId = Run(service->LoginByGamerIdAsync(guest.Data.userData->gamerId, {}));
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->Data.userData->gamerId, guest.Data.userData->gamerId);
    EXPECT_EQ(tokens.Load(), token);

    EXPECT_FALSE(Run(service->LoginByGamerIdAsync("nobody", {})));
    // `errors` collects error logs since SetUp, so a count of one also shows that the successful
    // login above logged none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CS gamerId 로그인 실패"), std::string::npos);
}

TEST_F(AccountLoginServiceTest, LinkedAccountsAreFoundByTypeInAnyCaseOrNumber)
{
    struct Case {
        std::string links;
        std::optional<EAccountPlatformType> type;
        std::string userId;
    };
    // Guest entries, entries without a user id and unknown types are passed over, and a value that
    // is no list yields nothing. In the second row IOS is skipped for its empty id and "1" is read
    // as AOS, giving user "n".
    const std::vector<Case> cases {
        { R"([{"platform_type":"GUEST","platform_user_id":"d"},{"platform_type":"aos","platform_user_id":"g"}])",
            EAccountPlatformType::AOS, "g" },
        { R"([{"platform_type":"IOS","platform_user_id":""},{"platform_type":"1","platform_user_id":"n"}])",
            EAccountPlatformType::AOS, "n" },
        { R"([{"platform_type":"Ios","platform_user_id":"a"}])", EAccountPlatformType::iOS, "a" },
        { R"([{"platform_type":"GUEST","platform_user_id":"d"},{"platform_type":"steam","platform_user_id":"s"}])",
            std::nullopt, "" },
        { R"("not a list")", std::nullopt, "" },
    };
    const LinkAccountDataReader reader;
    for (const auto& testCase : cases) {
        CavrixResponse<> answer;
        answer.Raw = JsonValue::Parse(R"({"linkAccountData":)" + testCase.links + "}");
        const auto linked = reader.TryGetFirstLinkedPlatform(answer);
        ASSERT_EQ(linked.has_value(), testCase.type.has_value()) << testCase.links;
        if (linked) {
            EXPECT_EQ(linked->platformType, *testCase.type);
            EXPECT_EQ(linked->platformUserId, testCase.userId);
        }
    }
    EXPECT_EQ(AccountLoginService::ToPlatformTypeString(EAccountPlatformType::iOS), "IOS");
    EXPECT_THROW(AccountLoginService::ToPlatformTypeString(EAccountPlatformType::UNKNOWN), std::out_of_range);
}

} // namespace
} // namespace BackendClientTesting
