#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// Reads the current UTC time from the "date" header of a web server's answer to a HEAD request, for the time
/// before the backend's first answer.
class GoogleTimeProvider final {
public:
    /// The public server asked when no backend is configured.
    static constexpr std::string_view GoogleUrl = "https://www.google.com";
    static constexpr double RequestTimeoutSeconds = 5;

    /// `trustedCertificate`: the server's own certificate, for the local backend.
    explicit GoogleTimeProvider(std::string url, std::optional<std::string> trustedCertificate = std::nullopt)
        : _url(std::move(url))
        , _trustedCertificate(std::move(trustedCertificate))
    {
    }

    /// Throws `std::logic_error` "Failed to fetch server time." or `std::runtime_error` "Failed to parse server
    /// time.".
    Engine::Task<Engine::DateTime> GetServerTimeAsync(Engine::CancellationToken token) const
    {
        return FetchAsync(_url, _trustedCertificate, token);
    }

private:
    static Engine::Task<Engine::DateTime> FetchAsync(
        std::string url, std::optional<std::string> trustedCertificate, Engine::CancellationToken token);

    std::string _url;
    std::optional<std::string> _trustedCertificate;
};

} // namespace Morvane::Template
