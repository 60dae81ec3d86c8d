/*
 * Awaits HTTP requests from coroutines and drives them frame by frame. A task starts when its
 * function is called, sends its request and suspends; FrameLoop::Step later brings the answer and
 * resumes it. These tests use the shared client, except the one that drops a client of its own.
 * Cancelling, a dropped client and a time-out must each end the task, so that no frame loop waits
 * on it for good.
 */
#include "Hex.h"
#include "LoopbackServer.h"
#include "engine/base/FrameLoop.h"
#include "engine/device/DecodedImage.h"
#include "engine/device/HttpClient.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::HttpAnswer;
using Testing::LoopbackServer;
using Testing::TwoPixelPng;

// The parameters are taken by value because a coroutine outlives the call that started it: a
// reference to the caller's temporary URL could dangle after the first suspension.
Task<std::string> FetchBody(std::string url, CancellationToken token)
{
    const auto response = co_await HttpClient::Shared().SendAsync({ .url = std::move(url) }, std::move(token));
    co_return response.Succeeded() ? response.BodyText() : "failed: " + response.error;
}

/// Runs frames as the game would, until `done` or ten seconds.
void RunFramesUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Sleeps until the network stirs or 5 ms have passed, so the loop does not spin. A task
        // that does not finish ends the loop after ten seconds, and the caller's checks then fail.
        HttpClient::Shared().WaitForActivity(5ms);
        FrameLoop::Step();
    }
}

class HttpTaskTest : public ::testing::Test {
protected:
    // The frame loop and the shared client live as long as the process, so the loop is shut down
    // after each test to keep its work out of the next.
    void TearDown() override { FrameLoop::Shutdown(); }
};

TEST_F(HttpTaskTest, AnAwaitedRequestFinishesOnTheFrameLoop)
{
    const LoopbackServer server([](LoopbackServer::Exchange& exchange) { exchange.send(HttpAnswer(200, "", "hi")); });
    const auto task = FetchBody(server.Url(), {});
    EXPECT_FALSE(task.IsDone()) << "the answer comes in a later frame";
    RunFramesUntil([&] { return task.IsDone(); });
    EXPECT_EQ(task.Result(), "hi");
}

TEST_F(HttpTaskTest, CancellingStopsTheRequestAndEndsTheTaskCancelled)
{
    const LoopbackServer stalling(
        [](LoopbackServer::Exchange& exchange) { LoopbackServer::StallUntilStopped(exchange.stopping); });
    CancellationSource cancel;
    const auto task = FetchBody(stalling.Url(), cancel.Token());
    // Waits for the connection, so that the cancel meets a request already under way and not one
    // still to be started.
    RunFramesUntil([&] { return stalling.Connections() == 1; });
    EXPECT_EQ(HttpClient::Shared().PendingCount(), 1u);
    cancel.Cancel();
    FrameLoop::Step();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(HttpClient::Shared().PendingCount(), 0u);

    const auto already = FetchBody(stalling.Url(), CancellationToken::Canceled());
    // Checked without a frame in between: a token cancelled beforehand ends the task within the
    // call itself.
    EXPECT_TRUE(already.IsCanceled());
    EXPECT_EQ(HttpClient::Shared().PendingCount(), 0u) << "nothing is sent for a cancelled token";
}

TEST_F(HttpTaskTest, ATaskOfADroppedClientEndsCancelled)
{
    const LoopbackServer stalling(
        [](LoopbackServer::Exchange& exchange) { LoopbackServer::StallUntilStopped(exchange.stopping); });
    // Held outside the block so that the task outlives its client and can be asked how it ended.
    std::optional<Task<HttpResponse>> task;
    {
        HttpClient client;
        task = client.SendAsync({ .url = stalling.Url() });
        client.Poll();
    }
    EXPECT_TRUE(task->IsCanceled()) << "no waiter waits for ever";
}

TEST_F(HttpTaskTest, ImagesDownloadAndDecodeOrComeBackEmpty)
{
    // Declared before the server, whose handler refers to it, so it is destroyed after the server.
    const auto png = TwoPixelPng();
    const LoopbackServer server([&](LoopbackServer::Exchange& exchange) {
        if (exchange.request.starts_with("GET /image.png "))
            exchange.send(HttpAnswer(200, "Content-Type: image/png\r\n", Engine::ToText(png)));
        else if (exchange.request.starts_with("GET /slow "))
            LoopbackServer::StallUntilStopped(exchange.stopping);
        else
            exchange.send(HttpAnswer(404, "", "<html>missing</html>"));
    });
    const auto image = DecodedImage::DownloadAsync(server.Url("/image.png"), 10s);
    const auto missing = DecodedImage::DownloadAsync(server.Url("/missing.png"), 10s);
    // Its 200 ms run out while the server stalls. A time-out ends the task with an empty result,
    // like the 404, and not with an exception.
    const auto slow = DecodedImage::DownloadAsync(server.Url("/slow"), 200ms);
    RunFramesUntil([&] { return image.IsDone() && missing.IsDone() && slow.IsDone(); });
    ASSERT_TRUE(image.Result());
    EXPECT_EQ(image.Result()->width, 2);
    EXPECT_FALSE(missing.Result());
    EXPECT_FALSE(slow.Result()) << "a time-out is no picture";
}

} // namespace
} // namespace Engine
