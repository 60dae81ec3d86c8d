#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Task.h"

#include <string>

namespace Morvane::Template {

/// Reads the current UTC time from the "date" header of a public web server, for the time before the backend's
/// first answer.
class GoogleTimeProvider final {
public:
    static constexpr double RequestTimeoutSeconds = 5;

    explicit GoogleTimeProvider(std::string url)
        : _url(std::move(url))
    {
    }

    /// Throws `std::logic_error` "Failed to fetch server time." or `std::runtime_error` "Failed to parse server
    /// time.".
    Engine::Task<Engine::DateTime> GetServerTimeAsync(Engine::CancellationToken token) const
    {
        return FetchAsync(_url, token);
    }

private:
    static Engine::Task<Engine::DateTime> FetchAsync(std::string url, Engine::CancellationToken token);

    std::string _url;
};

} // namespace Morvane::Template
