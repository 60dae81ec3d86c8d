#pragma once

#include "engine/device/HttpClient.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine::Testing {

/// Polls the client, waiting for its activity, until `done` or the limit has passed.
inline void PollUntil(
    HttpClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        client.WaitForActivity(std::chrono::milliseconds(10));
        client.Poll();
    }
}

/// Sends the request and polls until its answer comes; throws when none comes in ten seconds.
inline HttpResponse Fetch(HttpClient& client, HttpRequest request)
{
    std::optional<HttpResponse> response;
    client.Send(std::move(request), [&](HttpResponse r) { response = std::move(r); });
    PollUntil(client, [&] { return response.has_value(); });
    if (!response)
        throw std::runtime_error("no answer in time");
    return std::move(*response);
}

} // namespace Engine::Testing
