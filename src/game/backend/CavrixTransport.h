#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/reflect/JsonValue.h"
#include "game/backend/CavrixResponse.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// How a request body travels: sealed with the shared password, or as plain JSON text. Either way it is the name
/// of the one member of the wire object.
enum class RequestMode { Encrypted = 0, PlainWrapped = 1 };

/// The one way the game talks HTTP to its backend: POSTs a body to a path under `CavrixConfig::BaseUrl`, sealed or
/// plain, keeps the backend's session cookie and reads the answer envelope, sealed or plain. Every failure comes
/// back as an envelope with code -1; nothing is retried here. Requests run side by side on the frame loop; the
/// events are raised on the main thread, inside the exchange and before the awaiting caller resumes.
/// Unsafe: the cookie and the bodies are secrets; nothing here logs them.
class CavrixTransport final {
public:
    /// A request to that path begins, and ends (with an answer, a failure or an error).
    static inline Engine::Event<std::string> RequestStarted;
    static inline Engine::Event<std::string> RequestEnded;
    /// Every answer that was read: code, localization key (empty when none) and "data".
    static inline Engine::Event<int, std::string, Engine::JsonValue> ResponseReceived;
    /// The server time of an answer that carried one, Unix milliseconds.
    static inline Engine::Event<std::int64_t> ServerTimeReceived;

    /// What `Parse` read: the answer, and the envelope's JSON text when there was one.
    struct ParseResult {
        CavrixResponse<> response;
        std::optional<std::string> envelopeJson;
    };

    /// `body` is a JSON object whose members go out in their order; null counts as an empty one. Cancelling
    /// `token` ends the task cancelled.
    template <typename T>
    static Engine::Task<CavrixResponse<T>> Post(
        std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token = {})
    {
        co_return CavrixResponse<T>::FromBase(co_await PostCore(std::move(path), std::move(body), mode, token));
    }
    static Engine::Task<CavrixResponse<>> Post(
        std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token = {});

    /// Raises `RequestStarted`, runs the exchange and raises `RequestEnded` however it ends. An error while
    /// building the request or thrown by a subscriber of the answer events reaches the caller.
    static Engine::Task<CavrixResponse<>> PostCore(
        std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token = {});

    /// Reads a received body: plain JSON when it begins with '{' (after white space), else a sealed text.
    static ParseResult Parse(std::string_view raw);
    /// The exact wire body for a request body: a one-member object named by the payload, holding "".
    static std::string WireBody(const Engine::JsonValue& body, RequestMode mode);

    static std::string GetPlatformString() { return "ANDROID"; }
    static void ClearSession() noexcept { _sessionCookie.reset(); }
    /// The name=value of the last session cookie the backend set.
    static const std::optional<std::string>& SessionCookie() noexcept { return _sessionCookie; }

private:
    static Engine::Task<CavrixResponse<>> PostCoreInternal(
        std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token);

    static inline std::optional<std::string> _sessionCookie;
};
