/*
 * Sends requests through CavrixTransport to a local backend or a server with scripted answers,
 * then checks the bytes on the wire, the response the caller gets and the events a
 * TransportRecorder collects. The session cookie and the configuration are static and outlive a
 * single request, so the order of calls matters within several tests. The last tests call Parse
 * and the configuration directly, with no exchange at all.
 */
#include "BackendClientFixture.h"
#include "engine/device/Base64.h"
#include "engine/device/Compression.h"
#include "game/backend/CavrixCrypto.h"

namespace BackendClientTesting {
namespace {

using Engine::JsonValue;
using Engine::Testing::HttpAnswer;
using Engine::Testing::LoopbackServer;

// Builds an answer body the client can open, since it is sealed with the same password the
// fixture's client uses.
std::string Sealed(std::string_view text)
{
    return CavrixCrypto::Encrypt(text, Password);
}

class CavrixTransportTest : public BackendClientTest { };

TEST_F(CavrixTransportTest, ASealedLoginToTheLocalBackendKeepsItsCookieForPlainCalls)
{
    StartBackend();
    // Must exist before the request is posted, or the start event would be missed.
    const auto recorder = Engine::New<TransportRecorder>();
    auto body = JsonValue::Object();
    body.Set("platform_type", "GUEST");
    body.Set("platform_data", DeviceId());
    body.Set("originalSystemCode", "English");
    body.Set("language", "en");

    const auto login = Run(CavrixTransport::Post("/v1/account/createAccountOrLogin", body, RequestMode::Encrypted));
    ASSERT_TRUE(login.isRspOK()) << login.Message.value_or("");
    EXPECT_TRUE(login.Raw.Member("userData").IsObject());
    ASSERT_TRUE(CavrixTransport::SessionCookie());
    // Only the name=value part is kept; attributes such as Path, which follow the first semicolon,
    // are not sent back.
    EXPECT_EQ(CavrixTransport::SessionCookie()->find(';'), std::string::npos);
    EXPECT_EQ(recorder->started, std::vector<std::string> { "/v1/account/createAccountOrLogin" });
    EXPECT_EQ(recorder->ended, recorder->started);
    EXPECT_EQ(recorder->codes, std::vector<int> { 200 });
    ASSERT_EQ(recorder->times.size(), 1u);
    EXPECT_EQ(recorder->times[0], login.UtcTime);
    // The bound fits a Unix time in milliseconds; one in seconds would be about a thousand times
    // smaller and fail.
    EXPECT_GT(login.UtcTime, 1'700'000'000'000);

    // The body is empty, so the session is known by the cookie alone. After Logout the very same
    // call has to fail.
    EXPECT_TRUE(Run(CavrixTransport::Post("/v1/account/sessionCheck", {}, RequestMode::PlainWrapped)).isRspOK());
    Cavrix::Logout();
    EXPECT_FALSE(Run(CavrixTransport::Post("/v1/account/sessionCheck", {}, RequestMode::PlainWrapped)).isRspOK())
        << "without the cookie there is no session";
}

TEST_F(CavrixTransportTest, TheWireHoldsTheHeadersInOrderAndTheBodyAsTheOneMemberName)
{
    // The answers are used in order: the first sets a cookie, the second sets none. Its utcTime of
    // 0 counts as no server time, so no time event follows.
    ScriptedServer server({ HttpAnswer(200, "Set-Cookie: sid=abc; Path=/; HttpOnly\r\n", R"({"code":200})"),
        HttpAnswer(200, "", R"({"code":200,"utcTime":0})") });
    const auto recorder = Engine::New<TransportRecorder>();

    EXPECT_TRUE(Run(CavrixTransport::Post("/v1/x/empty", {}, RequestMode::PlainWrapped)).isRspOK());
    auto sealedBody = JsonValue::Object();
    // "b" goes in before "a" on purpose: the opened payload below must show the members in
    // insertion order, not sorted.
    sealedBody.Set("b", 2);
    sealedBody.Set("a", JsonValue::Array());
    EXPECT_TRUE(Run(CavrixTransport::Post("/v1/x/sealed", sealedBody, RequestMode::Encrypted)).isRspOK());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("POST /v1/x/empty HTTP/1.1\r\n"));
    // The body's JSON text becomes the name of a single member whose value is empty, so an empty
    // object is sent as {"{}":""}.
    EXPECT_EQ(BodyOf(requests[0]), R"({"{}":""})");
    size_t last = 0;
    const std::vector<std::string> lines { "Content-Type: application/json\r\n", "platform: ANDROID\r\n",
        "appversion: ", "modelno: ", "modelos: ", "deviceuniqid: " + DeviceId() + "\r\n" };
    for (const auto& line : lines) {
        // Each search starts at the beginning of the request, and the position must be greater
        // than the last one. The request line takes position 0, so even the first header passes
        // only if it comes after it.
        const auto at = requests[0].find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, last) << line;
        last = at;
    }
    EXPECT_EQ(requests[0].find("Cookie:"), std::string::npos) << "no cookie before the backend set one";

    EXPECT_NE(requests[1].find("Cookie: sid=abc\r\n"), std::string::npos);
    EXPECT_EQ(CavrixCrypto::TryDecrypt(PayloadOf(requests[1]), Password), R"({"b":2,"a":[]})");
    EXPECT_EQ(CavrixTransport::SessionCookie(), "sid=abc") << "an answer without Set-Cookie keeps the cookie";
    EXPECT_TRUE(recorder->times.empty()) << "no server time in either answer";
}

TEST_F(CavrixTransportTest, AnswersAreReadPlainSealedOrPackedAndFailuresAreEnvelopes)
{
    const auto packed = Engine::Base64::Encode(Engine::Compression::Compress(
        Engine::AsBytes(R"({"code":200,"utcTime":5,"data":[1]})"), Engine::CompressionFormat::Gzip));
    struct Case {
        std::string answer;
        int code;
        std::string message;
        std::vector<int> raised; // codes of ResponseReceived
    };
    // Leading white space does not hide a plain JSON answer. "{not json" fails as JSON, but
    // "[1,2]" does not start an object and is taken for sealed text, so it fails in decryption;
    // sealed, it decrypts and then fails as an envelope. With status 500 the caller gets the HTTP
    // error while the event carries the body's own code, 9990. An empty 503 raises no response
    // event.
    const std::vector<Case> cases {
        { HttpAnswer(200, "", " \n{\"code\":7,\"hasError\":true,\"localizeKey\":\"k\"}"), 7, "", { 7 } },
        { HttpAnswer(200, "", Sealed(R"({"code":200,"data":{"x":1}})")), 200, "", { 200 } },
        { HttpAnswer(200, "", Sealed(packed)), 200, "", { 200 } },
        { HttpAnswer(200, "", ""), -1, "empty response", { -1 } },
        { HttpAnswer(200, "", "{not json"), -1, "json parse failed", { -1 } },
        { HttpAnswer(200, "", "[1,2]"), -1, "decrypt failed", { -1 } },
        { HttpAnswer(200, "", Sealed("[1,2]")), -1, "decrypted json parse failed", { -1 } },
        { HttpAnswer(500, "", R"({"code":9990})"), -1, "http error: HTTP 500", { 9990 } },
        { HttpAnswer(503, "", ""), -1, "http error: HTTP 503", {} },
    };
    for (const auto& testCase : cases) {
        // A new server and a new recorder for each case keep one case's answer and event counts
        // out of the next.
        ScriptedServer server({ testCase.answer });
        const auto recorder = Engine::New<TransportRecorder>();
        const auto response = Run(CavrixTransport::Post("/v1/x/y", {}, RequestMode::Encrypted));
        EXPECT_EQ(response.Code, testCase.code) << testCase.answer;
        // The flag is set for the failures the client reports itself, with code -1, and for the
        // one answer that carries hasError, with code 7.
        EXPECT_EQ(response.HasError, testCase.code == -1 || testCase.code == 7) << testCase.answer;
        if (!testCase.message.empty())
            EXPECT_EQ(response.Message, testCase.message) << testCase.answer;
        EXPECT_EQ(recorder->codes, testCase.raised) << testCase.answer;
        EXPECT_EQ(recorder->started.size(), 1u);
        EXPECT_EQ(recorder->ended.size(), 1u);
    }

    ScriptedServer server({ HttpAnswer(200, "", Sealed(packed)) });
    const auto recorder = Engine::New<TransportRecorder>();
    const auto packedAnswer = Run(CavrixTransport::Post("/v1/x/y", {}, RequestMode::Encrypted));
    // This answer is decrypted, decoded from Base64 and unpacked before the envelope is read: its
    // data member becomes Raw, and utcTime 5 reaches the time event.
    EXPECT_EQ(packedAnswer.Raw, JsonValue::Parse("[1]"));
    EXPECT_EQ(recorder->times, std::vector<std::int64_t> { 5 });
}

TEST_F(CavrixTransportTest, AFailedExchangeLeavesTheCookieAndRaisesOnlyStartAndEnd)
{
    std::string closedUrl;
    {
        // The URL outlives its server, which ends with this block, so nothing listens at that port
        // afterwards.
        const LoopbackServer closed([](LoopbackServer::Exchange&) { });
        closedUrl = closed.Url("/");
    }
    {
        // Puts a cookie in place first, so that the loop can show that neither the failures nor
        // Configure remove it.
        ScriptedServer server({ HttpAnswer(200, "Set-Cookie: sid=kept\r\n", R"({"code":200})") });
        Run(CavrixTransport::Post("/v1/x/y", {}, RequestMode::PlainWrapped));
    }
    // A server that is gone, a name under the reserved .example domain, and no URL at all: each
    // fails before an HTTP answer exists, so there is no code or time to raise, but start and end
    // still come in a pair.
    for (const auto& url : std::vector<std::string> { closedUrl, "http://backend.example:80", "" }) {
        Cavrix::Configure(url, std::nullopt);
        const auto recorder = Engine::New<TransportRecorder>();
        const auto response = Run(CavrixTransport::Post("/v1/x/y", {}, RequestMode::Encrypted));
        EXPECT_EQ(response.Code, -1) << url;
        EXPECT_TRUE(response.HasError);
        EXPECT_TRUE(response.Message->starts_with("network error: ")) << *response.Message;
        EXPECT_EQ(response.Raw, JsonValue::Object());
        EXPECT_TRUE(recorder->codes.empty());
        EXPECT_TRUE(recorder->times.empty());
        EXPECT_EQ(recorder->started.size(), 1u);
        EXPECT_EQ(recorder->ended.size(), 1u);
        EXPECT_EQ(CavrixTransport::SessionCookie(), "sid=kept");
    }
}

/// A subscriber whose handler throws.
class ThrowingSubscriber final : public Engine::Object {
public:
    void OnResponse(const int&, const std::string&, const JsonValue&) { throw std::runtime_error("subscriber"); }
};

TEST_F(CavrixTransportTest, ASubscribersErrorReachesTheCallerAndTheRequestStillEnds)
{
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":200})") });
    const auto recorder = Engine::New<TransportRecorder>();
    const auto thrower = Engine::New<ThrowingSubscriber>();
    CavrixTransport::ResponseReceived.Subscribe(thrower.Get(), &ThrowingSubscriber::OnResponse);
    const auto task = CavrixTransport::Post("/v1/x/y", {}, RequestMode::PlainWrapped);
    // Polls IsDone and leaves the result alone, because Result rethrows the subscriber's error,
    // which the test expects further down.
    RunUntil([&] { return task.IsDone(); });
    // ResponseReceived is static, so the handler has to go before the thrower is destroyed; left
    // in place, it would also be there for later requests.
    CavrixTransport::ResponseReceived.UnsubscribeAll(thrower.Get());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_EQ(recorder->ended.size(), 1u);
}

TEST_F(CavrixTransportTest, EnvelopesFillTheirDefaults)
{
    // Parse opens sealed text with the configured password, and this test starts no backend that
    // would set one.
    CavrixConfig::Password = std::string(Password);
    const auto bare = CavrixTransport::Parse(R"({"message":"m"})");
    // A missing code reads as 0, which is not success, and missing data becomes an empty object.
    // An explicit null, as in the next envelope, stays null.
    EXPECT_EQ(bare.response.Code, 0);
    EXPECT_FALSE(bare.response.IsSuccess());
    EXPECT_EQ(bare.response.Raw, JsonValue::Object());
    EXPECT_FALSE(bare.response.LocalizeKey);
    EXPECT_EQ(bare.envelopeJson, R"({"message":"m"})");

    const auto flagged = CavrixTransport::Parse(R"({"code":200,"hasError":true,"data":null})");
    EXPECT_FALSE(flagged.response.isRspOK()) << "the error flag wins over code 200";
    EXPECT_TRUE(flagged.response.Raw.IsNull());

    const auto wrongTypes = CavrixTransport::Parse(R"({"code":"two","utcTime":"x","hasError":1,"data":{"a":1}})");
    EXPECT_EQ(wrongTypes.response.Code, 0) << "members that do not convert are skipped";
    EXPECT_EQ(wrongTypes.response.Raw.Member("a").AsInteger(), 1);

    const auto sealed = CavrixTransport::Parse(Sealed(R"({"code":200})"));
    EXPECT_TRUE(sealed.response.isRspOK());
    EXPECT_EQ(sealed.envelopeJson, R"({"code":200})");
    // "AAAA" is valid Base64 but decodes to only three bytes, too few for an IV and a tag, so
    // there is no envelope text.
    EXPECT_FALSE(CavrixTransport::Parse("AAAA").envelopeJson);
}

TEST_F(CavrixTransportTest, ConfigureTrimsTheUrlAndKeepsThePasswordWhenNoneIsGiven)
{
    Cavrix::Configure("https://backend.example:8443//", std::string(Password));
    // The second call replaces the URL and drops its trailing slash; nullopt leaves the password
    // of the first call in place.
    Cavrix::Configure("https://other.example/", std::nullopt);
    EXPECT_EQ(CavrixConfig::BaseUrl, "https://other.example");
    EXPECT_EQ(CavrixConfig::Password, Password);
}

TEST_F(CavrixTransportTest, TheBackendsCertificateVouchesOnlyForTheBackendsOwnAddresses)
{
    Cavrix::Configure("https://127.0.0.1:1234", std::string(Password));
    CavrixConfig::Certificate = "PEM";
    const struct {
        std::string_view url;
        bool trusted;
    } cases[] = {
        { "https://127.0.0.1:1234/images/banner.png", true },
        { "https://127.0.0.1:1234", true },
        { "https://127.0.0.1:12345/images/banner.png", false },
        { "https://127.0.0.1:1234.example/banner.png", false },
        { "https://cdn.example/banner.png", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CavrixConfig::CertificateFor(c.url).has_value(), c.trusted) << c.url;
    // An empty base URL is a prefix of every address, so the unconfigured state needs its own
    // answer: no certificate.
    CavrixConfig::BaseUrl.clear();
    EXPECT_FALSE(CavrixConfig::CertificateFor("https://127.0.0.1:1234/images/banner.png")) << "not configured";
}

} // namespace
} // namespace BackendClientTesting
