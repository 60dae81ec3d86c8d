#pragma once

#include "engine/device/Bytes.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The verbs the game uses; `Head` reads an answer's headers alone (a server's date, say).
enum class HttpMethod { Get, Post, Head };

/// One header line. Names compare without regard to case.
struct HttpHeader {
    std::string name;
    std::string value;
};

/// What to send. Unsafe: the URL and the header values go out as they stand, so text from outside that ends up
/// in them must be escaped by the caller (`Url::Escape`); a line break in a header is refused.
struct HttpRequest {
    static constexpr std::chrono::milliseconds DefaultTimeout = std::chrono::seconds(120);
    static constexpr std::size_t DefaultResponseLimit = 64u << 20; // bytes

    HttpMethod method = HttpMethod::Get;
    std::string url; ///< http or https only
    std::vector<HttpHeader> headers; ///< sent in this order, and no others besides Host and Content-Length
    Bytes body; ///< sent with `Post`
    /// For the whole exchange, connecting included.
    std::chrono::milliseconds timeout = DefaultTimeout;
    /// When set, a status of 400 or more fails the exchange as a network error would; the status, headers and
    /// body are still there to read.
    bool errorStatusFails = true;
    /// A PEM certificate to trust in place of the system's roots, for a server whose certificate is its own
    /// (the local server). Host names are checked either way.
    std::optional<std::string> trustedCertificate;
    /// A longer answer fails the exchange, so a hostile server cannot fill the memory.
    std::size_t responseLimit = DefaultResponseLimit;
};

/// How an exchange ended. Only `Completed` carries an answer that the caller asked for.
enum class HttpOutcome {
    Completed, ///< an answer arrived (and, with `errorStatusFails`, its status is below 400)
    NetworkError, ///< no answer: no connection, time-out, bad certificate, broken transfer, or an error status
    Cancelled, ///< the caller gave up on it
};

/// What came back.
struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    int status = 0; ///< 0 when no answer arrived
    std::vector<HttpHeader> headers; ///< of the final answer, in arrival order; repeated names stay repeated
    Bytes body;
    std::string error; ///< why it failed, for logs and messages; empty on success

    bool Succeeded() const { return outcome == HttpOutcome::Completed; }
    /// The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
    std::string BodyText() const { return ToText(body); }
};

} // namespace Engine
