/*
 * Reads the current UTC time from the `Date` header of an HTTP response, from whatever address the
 * caller gives. Failures leave as exceptions, so a returned time was always parsed from a reply.
 */
#include "game/services/GoogleTimeProvider.h"

#include "engine/device/HttpClient.h"
#include "engine/device/HttpRequest.h"
#include "game/core/RLog.h"

#include <chrono>
#include <stdexcept>

namespace Morvane::Template {

Engine::Task<Engine::DateTime> GoogleTimeProvider::FetchAsync(
    std::string url, std::optional<std::string> trustedCertificate, Engine::CancellationToken token)
{
    Engine::HttpRequest request;
    // HEAD asks for the headers alone, which is where the time is.
    request.method = Engine::HttpMethod::Head;
    request.url = std::move(url);
    request.trustedCertificate = std::move(trustedCertificate);
    // Multiplied before the cast, so a fraction would survive: 2.5 seconds gives 2500 ms.
    request.timeout = std::chrono::milliseconds(static_cast<int64_t>(RequestTimeoutSeconds * 1000));
    const Engine::HttpResponse response = co_await Engine::HttpClient::Shared().SendAsync(std::move(request), token);
    // A failed request throws `logic_error`, an absent or unreadable header `runtime_error`; a
    // handler for one does not catch the other.
    if (!response.Succeeded())
        throw std::logic_error("Failed to fetch server time.");
    const auto header = response.Header("date");
    const auto parsed = header ? Engine::DateTime::ParseHttpDate(*header) : std::nullopt;
    if (!parsed) {
        RLog::LogError("Failed to parse server UTC time.", "GoogleTimeProvider");
        throw std::runtime_error("Failed to parse server time.");
    }
    // HTTP dates have whole seconds, and the reply's travel time is not added.
    co_return parsed->ToUtc();
}

} // namespace Morvane::Template
