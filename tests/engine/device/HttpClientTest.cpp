/*
 * Runs HttpClient against servers on the loopback address, so requests and answers pass over real
 * sockets. Each server's handler sees the raw request and decides what to send, when, or whether
 * to stall. Send starts a request and returns, and its callback runs later inside Poll; Fetch and
 * PollUntil wrap that loop, while the tests about timing call AwaitAnswers, WaitForActivity and
 * Poll themselves. The simulated network state is shared by the process, so a test that sets it
 * clears it again.
 */
#include "engine/device/HttpClient.h"

#include "HttpFetch.h"
#include "LoopbackServer.h"
#include "engine/device/NetworkStatus.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::Fetch;
using Testing::HttpAnswer;
using Testing::LoopbackServer;
using Testing::PollUntil;
using Clock = std::chrono::steady_clock;

// The names of the header lines of a raw request, in order.
std::vector<std::string> HeaderNames(std::string_view request)
{
    std::vector<std::string> names;
    // The blank line and the line end before it are cut off, so the last header has no "\r\n"
    // behind it. The loop below therefore takes the rest of the text when it finds no line end.
    auto head = request.substr(0, request.find("\r\n\r\n"));
    // Drops the request line, which is no header.
    head.remove_prefix(head.find("\r\n") + 2);
    while (!head.empty()) {
        const auto end = std::min(head.find("\r\n"), head.size());
        const auto line = head.substr(0, end);
        names.emplace_back(line.substr(0, line.find(':')));
        // The last line has no line end to skip, and removing more than what is left would be
        // undefined, so the step is cut to the size.
        head.remove_prefix(std::min(end + 2, head.size()));
    }
    return names;
}

TEST(HttpClientTest, PostSendsExactlyTheGivenHeadersInOrderAndTheBody)
{
    std::string received;
    LoopbackServer server([&](LoopbackServer::Exchange& exchange) {
        received = exchange.request;
        exchange.send(HttpAnswer(200, "", "ok"));
    });
    HttpClient client;
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server.Url("/v1/stage/clear");
    request.headers = { { "Content-Type", "application/json" }, { "platform", "ANDROID" }, { "appversion", "1.0.3" },
        { "modelno", "Vendor Model 7" }, { "deviceuniqid", "abc" }, { "Cookie", "session=xyz" } };
    request.body = ToBytes(R"({"{}":""})");
    const auto response = Fetch(client, request);

    ASSERT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.BodyText(), "ok");
    EXPECT_TRUE(received.starts_with("POST /v1/stage/clear HTTP/1.1\r\n")) << received;
    EXPECT_TRUE(received.ends_with("\r\n\r\n{\"{}\":\"\"}")) << received;
    // The client adds just Host in front and Content-Length at the end. The exact comparison also
    // catches headers an HTTP library might add by itself, such as Accept or User-Agent.
    std::vector<std::string> expected { "Host", "Content-Type", "platform", "appversion", "modelno", "deviceuniqid",
        "Cookie", "Content-Length" };
    EXPECT_EQ(HeaderNames(received), expected) << received;
    EXPECT_NE(received.find("\r\nCookie: session=xyz\r\n"), std::string::npos);
    // The body {"{}":""} has 9 bytes.
    EXPECT_NE(received.find("\r\nContent-Length: 9\r\n"), std::string::npos);
}

TEST(HttpClientTest, AnswersKeepTheirHeadersInOrderWithRepeats)
{
    LoopbackServer server([](LoopbackServer::Exchange& exchange) {
        exchange.send(HttpAnswer(200,
            "Set-Cookie: session=abc; Path=/; HttpOnly\r\nX-Empty:\r\nset-cookie: second=1\r\nX-Spaced:  v  \r\n",
            "{}"));
    });
    HttpClient client;
    const auto response = Fetch(client, { .method = HttpMethod::Post, .url = server.Url() });
    ASSERT_TRUE(response.Succeeded());
    // Lookup ignores case and gives the first of repeated headers; the second cookie is reached
    // through the list below.
    EXPECT_EQ(response.Header("SET-COOKIE"), "session=abc; Path=/; HttpOnly");
    EXPECT_EQ(response.Header("x-empty"), "");
    EXPECT_EQ(response.Header("X-Spaced"), "v");
    // A missing header gives no value, unlike X-Empty above, which is there with an empty one.
    EXPECT_FALSE(response.Header("Missing"));
    std::vector<std::string> cookies;
    for (const auto& header : response.headers)
        if (header.name == "Set-Cookie" || header.name == "set-cookie")
            cookies.push_back(header.value);
    EXPECT_EQ(cookies, (std::vector<std::string> { "session=abc; Path=/; HttpOnly", "second=1" }));
}

TEST(HttpClientTest, ErrorStatusesFailOnlyWhenTheCallerAsks)
{
    struct Case {
        int status;
        bool errorStatusFails;
        HttpOutcome outcome;
    };
    // A redirect status counts as completed even when error statuses fail. Without
    // errorStatusFails, 404 and 503 complete too, and the caller has to look at the status.
    const Case cases[] = {
        { 200, true, HttpOutcome::Completed },
        { 204, true, HttpOutcome::Completed },
        { 302, true, HttpOutcome::Completed },
        { 404, true, HttpOutcome::NetworkError },
        { 500, true, HttpOutcome::NetworkError },
        { 404, false, HttpOutcome::Completed },
        { 503, false, HttpOutcome::Completed },
    };
    for (const auto& c : cases) {
        LoopbackServer server(
            [&](LoopbackServer::Exchange& exchange) { exchange.send(HttpAnswer(c.status, "", "body")); });
        HttpClient client;
        const auto response = Fetch(client, { .url = server.Url(), .errorStatusFails = c.errorStatusFails });
        EXPECT_EQ(response.outcome, c.outcome) << c.status;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.error.empty(), c.outcome == HttpOutcome::Completed) << response.error;
        // A 204 answer has no body by the rules of HTTP.
        if (c.status != 204)
            EXPECT_EQ(response.BodyText(), "body") << "the body of a failed status stays readable";
    }
}

TEST(HttpClientTest, HeadReadsHeadersWithoutABody)
{
    std::string received;
    LoopbackServer server([&](LoopbackServer::Exchange& exchange) {
        received = exchange.request;
        // The length describes the body a GET would bring. None follows here, so a client that
        // waited for 1234 bytes would hang.
        exchange.send("HTTP/1.1 200 OK\r\nDate: Mon, 28 Dec 2026 10:00:00 GMT\r\nContent-Length: 1234\r\n\r\n");
    });
    HttpClient client;
    const auto response = Fetch(client, { .method = HttpMethod::Head, .url = server.Url("/time") });
    ASSERT_TRUE(response.Succeeded()) << response.error;
    EXPECT_TRUE(received.starts_with("HEAD /time HTTP/1.1\r\n"));
    EXPECT_EQ(response.Header("Date"), "Mon, 28 Dec 2026 10:00:00 GMT");
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClientTest, RequestsRunSideBySide)
{
    LoopbackServer server([](LoopbackServer::Exchange& exchange) {
        std::this_thread::sleep_for(400ms);
        // Answers with the path: 4 skips "GET ", and in "GET /3 HTTP/1.1" the text " HTTP" starts
        // at 6, which leaves 2 characters, "/3".
        exchange.send(HttpAnswer(200, "", exchange.request.substr(4, exchange.request.find(" HTTP") - 4)));
    });
    HttpClient client;
    std::vector<std::string> answers;
    const auto start = Clock::now();
    for (int i = 0; i < 6; ++i)
        client.Send({ .url = server.Url("/" + std::to_string(i)) },
            [&](HttpResponse response) { answers.push_back(response.BodyText()); });
    EXPECT_EQ(client.PendingCount(), 6u);
    PollUntil(client, [&] { return answers.size() == 6; });
    const auto elapsed = Clock::now() - start;
    // Sorted because this test is about the time taken, not about the order of the callbacks.
    std::ranges::sort(answers);
    EXPECT_EQ(answers, (std::vector<std::string> { "/0", "/1", "/2", "/3", "/4", "/5" }));
    EXPECT_LT(elapsed, 1600ms) << "one after another would take 2.4 s";
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HttpClientTest, AwaitedAnswersWaitForTheNextPollAndAStalledOneGivesUpInTime)
{
    LoopbackServer slow([](LoopbackServer::Exchange& exchange) {
        std::this_thread::sleep_for(200ms);
        exchange.send(HttpAnswer(200, "", "slow"));
    });
    LoopbackServer stalling(
        [](LoopbackServer::Exchange& exchange) { LoopbackServer::StallUntilStopped(exchange.stopping); });
    HttpClient client;
    std::vector<std::string> answers;
    client.Send({ .url = slow.Url() }, [&](HttpResponse response) { answers.push_back(response.BodyText()); });
    client.Send({ .url = slow.Url() }, [&](HttpResponse response) { answers.push_back(response.BodyText()); });
    EXPECT_TRUE(client.AwaitAnswers(5s));
    // Both are in, yet only a poll calls back; until then they are still pending.
    EXPECT_TRUE(answers.empty());
    // An answer that has come in counts as pending until its callback is due in a poll.
    EXPECT_EQ(client.PendingCount(), 2u);
    client.Poll();
    EXPECT_EQ(answers, (std::vector<std::string> { "slow", "slow" }));
    EXPECT_EQ(client.PendingCount(), 0u);

    // A request sent after the wait, as a tap handled early in a frame sends one before that frame's poll, is called
    // back after the next wait, however soon its answer came in: the frame it lands on does not hang on the
    // machine's speed.
    LoopbackServer fast([](LoopbackServer::Exchange& exchange) { exchange.send(HttpAnswer(200, "", "fast")); });
    answers.clear();
    // With nothing pending the wait succeeds at once, but it still marks the point after which new
    // requests are held for the next wait.
    EXPECT_TRUE(client.AwaitAnswers(5s));
    client.Send({ .url = fast.Url() }, [&](HttpResponse response) { answers.push_back(response.BodyText()); });
    // Gives the answer ample time to come in, so the empty list after the poll shows that it is
    // held back and not just late.
    std::this_thread::sleep_for(100ms);
    client.Poll();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(client.AwaitAnswers(5s));
    client.Poll();
    EXPECT_EQ(answers, (std::vector<std::string> { "fast" }));
    // A poll with no wait before it calls back whatever has come in, as the game's own frame loop polls.
    client.Send({ .url = fast.Url() }, [&](HttpResponse response) { answers.push_back(response.BodyText()); });
    // Allows about 2 s in 10 ms waits and ends as soon as the second answer is there.
    for (int i = 0; i < 200 && answers.size() < 2; ++i) {
        client.WaitForActivity(10ms);
        client.Poll();
    }
    EXPECT_EQ(answers.size(), 2u);

    // An answer kept for the next poll can still be cancelled.
    bool called = false;
    const auto kept = client.Send({ .url = slow.Url() }, [&](HttpResponse) { called = true; });
    EXPECT_TRUE(client.AwaitAnswers(5s));
    // Cancel returns true although the answer is already in, because its callback has not run.
    EXPECT_TRUE(client.Cancel(kept));
    client.Poll();
    EXPECT_FALSE(called);

    client.Send({ .url = stalling.Url() }, [&](HttpResponse) { called = true; });
    const auto start = Clock::now();
    // Running out of time returns false and leaves the request pending: it is neither cancelled
    // nor called back.
    EXPECT_FALSE(client.AwaitAnswers(300ms));
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(client.PendingCount(), 1u);
    EXPECT_FALSE(called);
}

TEST(HttpClientTest, AnswersInAtOnePollCallBackInTheOrderTheirRequestsWereSent)
{
    // The first request is answered last; a refused one sent between them keeps its place too.
    LoopbackServer server([](LoopbackServer::Exchange& exchange) {
        const std::string path = exchange.request.substr(4, exchange.request.find(" HTTP") - 4);
        if (path == "/first")
            std::this_thread::sleep_for(300ms);
        exchange.send(HttpAnswer(200, "", path));
    });
    HttpClient client;
    std::vector<std::string> answers;
    const auto record = [&](HttpResponse response) {
        // A refused request has no body to record, so its error text is what tells it from the
        // others.
        answers.push_back(response.error.empty() ? response.BodyText() : "refused");
    };
    client.Send({ .url = server.Url("/first") }, record);
    // The device is offline for this one Send and online again before any poll. The request still
    // ends refused, so the state counts when a request is sent.
    NetworkStatus::Simulate(Reachability::NotReachable);
    client.Send({ .url = server.Url("/offline") }, record);
    NetworkStatus::Simulate(std::nullopt);
    client.Send({ .url = server.Url("/second") }, record);
    client.Send({ .url = server.Url("/third") }, record);
    // Waits until the slow first answer is in as well. Polling earlier could call back the quick
    // ones in separate polls, and their order would prove nothing.
    ASSERT_TRUE(client.AwaitAnswers(5s));
    client.Poll();
    EXPECT_EQ(answers, (std::vector<std::string> { "/first", "refused", "/second", "/third" }));
}

TEST(HttpClientTest, FailedExchangesAreNetworkErrorsWithAReason)
{
    LoopbackServer stalling(
        [](LoopbackServer::Exchange& exchange) { LoopbackServer::StallUntilStopped(exchange.stopping); });
    LoopbackServer breaking([](LoopbackServer::Exchange& exchange) {
        // Promises 100 bytes and sends 10, so the body can't be taken as complete.
        exchange.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
    });
    LoopbackServer large(
        [](LoopbackServer::Exchange& exchange) { exchange.send(HttpAnswer(200, "", std::string(5000, 'x'))); });
    const int closedPort = [] {
        const LoopbackServer gone([](LoopbackServer::Exchange&) { });
        return std::stoi(gone.Url().substr(17));
    }();
    // The cases below without a timeout of their own get these 120 s, so ending within 3 s shows
    // that they fail for their own reason.
    EXPECT_EQ(HttpRequest().timeout, 120s);

    const HttpRequest requests[] = {
        { .url = stalling.Url(), .timeout = 300ms },
        { .url = breaking.Url() },
        { .url = large.Url(), .responseLimit = 4096 },
        { .url = "http://127.0.0.1:" + std::to_string(closedPort) + "/" },
    };
    HttpClient client;
    for (const auto& request : requests) {
        const auto start = Clock::now();
        const auto response = Fetch(client, request);
        EXPECT_EQ(response.outcome, HttpOutcome::NetworkError) << request.url;
        EXPECT_FALSE(response.error.empty()) << request.url;
        EXPECT_LT(Clock::now() - start, 3s) << request.url;
    }
}

TEST(HttpClientTest, CancelledRequestsNeverCallBackAndCallbacksMaySendMore)
{
    LoopbackServer stalling(
        [](LoopbackServer::Exchange& exchange) { LoopbackServer::StallUntilStopped(exchange.stopping); });
    LoopbackServer quick([](LoopbackServer::Exchange& exchange) { exchange.send(HttpAnswer(200, "", "quick")); });
    HttpClient client;
    bool cancelledCalled = false;
    const auto id = client.Send({ .url = stalling.Url() }, [&](HttpResponse) { cancelledCalled = true; });
    std::vector<std::string> chain;
    client.Send({ .url = quick.Url() }, [&](HttpResponse first) {
        chain.push_back(first.BodyText());
        // Cancelling and sending from inside a callback change the client's requests while Poll is
        // running, and Poll has to cope with both.
        EXPECT_TRUE(client.Cancel(id));
        client.Send({ .url = quick.Url() }, [&](HttpResponse second) { chain.push_back(second.BodyText()); });
    });
    PollUntil(client, [&] { return chain.size() == 2; });
    // One more poll gives a wrongly kept callback the chance to show itself.
    client.Poll();
    EXPECT_EQ(chain, (std::vector<std::string> { "quick", "quick" }));
    EXPECT_FALSE(cancelledCalled);
    // The request is gone after the first Cancel, so a second one returns false.
    EXPECT_FALSE(client.Cancel(id));
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HttpClientTest, ASimulatedOfflineDeviceReachesNoServer)
{
    LoopbackServer server([](LoopbackServer::Exchange& exchange) { exchange.send(HttpAnswer(200, "", "")); });
    HttpClient client;
    NetworkStatus::Simulate(Reachability::NotReachable);
    EXPECT_EQ(NetworkStatus::Current(), Reachability::NotReachable);
    const auto offline = Fetch(client, { .url = server.Url() });
    // Cleared before the checks, so that a failing one can't leave later tests offline.
    NetworkStatus::Simulate(std::nullopt);
    EXPECT_EQ(offline.outcome, HttpOutcome::NetworkError);
    EXPECT_EQ(offline.error, "the device is offline");
    // The request failed before any connection was made. The next line shows that the same client
    // works again once the device is online.
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_TRUE(Fetch(client, { .url = server.Url() }).Succeeded());
}

TEST(HttpClientTest, UnsafeRequestsAreRefused)
{
    HttpClient client;
    // A line break in a URL or a header value would begin a new header line, and a header name may
    // be neither empty nor hold a space. Just the http scheme and its kin are for this client, not
    // ftp or file.
    const HttpRequest requests[] = {
        { .url = "ftp://127.0.0.1/" },
        { .url = "file:///etc/passwd" },
        { .url = "http://127.0.0.1/\r\nX: y" },
        { .url = "http://127.0.0.1/", .headers = { { "Cookie", "a\r\nInjected: 1" } } },
        { .url = "http://127.0.0.1/", .headers = { { "Bad Name", "v" } } },
        { .url = "http://127.0.0.1/", .headers = { { "", "v" } } },
    };
    for (const auto& request : requests)
        EXPECT_THROW(client.Send(request, [](HttpResponse) { }), std::invalid_argument) << request.url;
    // A Send that throws leaves no request behind.
    EXPECT_EQ(client.PendingCount(), 0u);
}

} // namespace
} // namespace Engine
