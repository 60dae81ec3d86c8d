/*
 * Pins down when HttpClient trusts a TLS server. One lambda posts the same small body to one
 * loopback server while the trusted certificate varies: the server's own, none, another one and
 * text that is no certificate. The first must bring the echo back; the others must end as
 * NetworkError.
 */
#include "HttpFetch.h"
#include "LoopbackServer.h"
#include "TestCertificate.h"
#include "engine/device/HttpClient.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::Fetch;
using Testing::HttpAnswer;
using Testing::LoopbackServer;
using Testing::TestCertificate;

TEST(HttpsTest, OnlyThePinnedCertificateIsTrusted)
{
    const TestCertificate own;
    // Carries the same names as `own`, so a refusal cannot come from a host mismatch.
    const TestCertificate stranger;
    const LoopbackServer server(
        [](LoopbackServer::Exchange& exchange) {
            const auto body = exchange.request.substr(exchange.request.find("\r\n\r\n") + 4);
            exchange.send(HttpAnswer(200, "", "echo:" + body));
        },
        &own);
    HttpClient client;
    const auto post = [&](std::string url, std::optional<std::string> pem) {
        return Fetch(client,
            { .method = HttpMethod::Post, .url = std::move(url), .body = ToBytes("{}"), .trustedCertificate = pem });
    };

    const auto pinned = post(server.Url(), own.Pem());
    ASSERT_TRUE(pinned.Succeeded()) << pinned.error;
    EXPECT_EQ(pinned.BodyText(), "echo:{}");
    // The certificate names both the address and localhost, so pinning must work under either
    // host.
    EXPECT_TRUE(post(server.Url("/", "localhost"), own.Pem()).Succeeded());

    // The system's roots do not know a certificate the server made itself, nor does another one.
    EXPECT_EQ(post(server.Url(), std::nullopt).outcome, HttpOutcome::NetworkError);
    const auto wrong = post(server.Url(), stranger.Pem());
    EXPECT_EQ(wrong.outcome, HttpOutcome::NetworkError);
    EXPECT_FALSE(wrong.error.empty());
    EXPECT_EQ(post(server.Url(), "not a certificate").outcome, HttpOutcome::NetworkError);
}

} // namespace
} // namespace Engine
