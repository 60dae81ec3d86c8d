#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/device/HttpRequest.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// Names one request in flight.
enum class HttpRequestId : std::uint64_t { };

/// HTTP and HTTPS on the frame loop: requests run side by side without threads, and `Poll`, called once a frame,
/// moves them on and finishes their tasks or calls back on the caller's thread. Certificates are always checked. Main
/// thread only; a callback may send or cancel requests. Nothing of a request or an answer is logged: they may hold
/// secrets.
class HttpClient final {
public:
    using Callback = std::function<void(HttpResponse)>;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    /// Drops every request still running; their callbacks are not called.
    ~HttpClient();

    /// The game's client, polled by the frame loop early in every frame.
    static HttpClient& Shared();

    /// Sends a request and awaits its answer. Failures are answers (see `HttpOutcome`), never exceptions. When
    /// `token` is cancelled the request stops at the next poll and the task ends cancelled; a token cancelled
    /// already gives a cancelled task and sends nothing.
    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});

    /// Starts a request; `done` is called from a later `Poll`, exactly once unless the request is cancelled.
    /// Throws `std::invalid_argument` for a URL that is not http or https, or a header with a line break.
    HttpRequestId Send(HttpRequest request, Callback done);
    /// Stops a request; its callback is never called. False when it had already finished or never existed.
    bool Cancel(HttpRequestId id);

    /// Moves every request on without blocking and calls back those that finished.
    void Poll();
    /// Blocks until a request may have progress to make, at most `limit`. For loops that have nothing else to do
    /// while an answer is awaited.
    void WaitForActivity(std::chrono::milliseconds limit);
    /// Blocks until every running request has its answer, at most `limit`, and keeps the answers for the next
    /// `Poll`, which calls them back as though they had come in during it. False when a request is still running.
    /// For loops that step time themselves: an answer then arrives at the same frame however fast the server is. That
    /// next `Poll` calls back only what the wait gathered; a request sent between the two waits for the next wait.
    bool AwaitAnswers(std::chrono::milliseconds limit);
    /// Requests not yet called back.
    std::size_t PendingCount() const;
    /// Closes the connections kept open for later requests, when no request is running: a server in the same
    /// process stops at once, where its worker would wait out an idle connection first. False when a request still
    /// runs (nothing is closed then). Later requests open new connections.
    bool CloseIdleConnections();

private:
    struct Transfer;
    struct State;
    /// Moves the transfers of the requests that have finished into `finished`, without blocking.
    void CollectFinished(std::vector<std::unique_ptr<Transfer>>& finished);
    std::unique_ptr<State> _state;
};

} // namespace Engine
