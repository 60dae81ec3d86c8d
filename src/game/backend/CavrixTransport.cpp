/*
 * Sends a JSON body to the backend and turns whatever comes back into an answer envelope. A call
 * passes from Post through PostCore, which frames it with the start and end events, to
 * PostCoreInternal, which builds the request, sends it and hands the received body to Parse. The
 * session cookie is shared by all calls: an accepted answer may replace it, and later requests
 * send it back. Settings are read from CavrixConfig when the request is built, so they must be
 * filled first.
 */
#include "game/backend/CavrixTransport.h"

#include "engine/device/DataFolder.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/HttpClient.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixCrypto.h"

#include <chrono>
#include <exception>

namespace {

/// Plain HTTP only to this machine: anything else would show the session cookie to the network.
bool IsAllowedUrl(std::string_view url)
{
    if (url.starts_with("https://"))
        return true;
    for (const std::string_view host : { "http://127.0.0.1", "http://localhost", "http://[::1]" }) {
        if (url.starts_with(host)) {
            const auto rest = url.substr(host.size());
            if (rest.empty() || rest.front() == ':' || rest.front() == '/')
                return true;
        }
    }
    return false;
}

std::string DeviceUniqueId()
{
    // Without a current data folder the header goes out empty, and the request can still be built.
    return Engine::DataFolder::HasCurrent() ? Engine::DataFolder::Current().DeviceId() : std::string();
}

} // namespace

Engine::Task<CavrixResponse<>> CavrixTransport::Post(
    std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token)
{
    return PostCore(std::move(path), std::move(body), mode, std::move(token));
}

Engine::Task<CavrixResponse<>> CavrixTransport::PostCore(
    std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token)
{
    RequestStarted.Raise(path);
    // The error, a cancellation included, is held back so that RequestEnded is raised before it
    // travels on. Each start is thereby paired with an end.
    std::exception_ptr error;
    CavrixResponse<> response;
    try {
        // The path is copied, not moved, because RequestEnded still needs it afterwards.
        response = co_await PostCoreInternal(path, std::move(body), mode, std::move(token));
    } catch (...) {
        error = std::current_exception();
    }
    RequestEnded.Raise(path);
    if (error)
        std::rethrow_exception(error);
    co_return response;
}

std::string CavrixTransport::WireBody(const Engine::JsonValue& body, RequestMode mode)
{
    const auto json = body.IsNull() ? std::string("{}") : body.ToText();
    auto wire = Engine::JsonValue::Object();
    // The payload is the member's name, not its value. A null body sent plain becomes an object
    // whose one member is named "{}" and holds an empty string.
    wire.Set(mode == RequestMode::Encrypted ? CavrixCrypto::Encrypt(json, CavrixConfig::Password) : json, "");
    return wire.ToText();
}

Engine::Task<CavrixResponse<>> CavrixTransport::PostCoreInternal(
    std::string path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token)
{
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    request.url = CavrixConfig::BaseUrl + path;
    request.body = Engine::ToBytes(WireBody(body, mode));
    request.headers = {
        { "Content-Type", "application/json" },
        { "platform", GetPlatformString() },
        { "appversion", Engine::DeviceInfo::AppVersion() },
        { "modelno", Engine::DeviceInfo::Model() },
        { "modelos", Engine::DeviceInfo::OperatingSystem() },
        { "deviceuniqid", DeviceUniqueId() },
    };
    if (_sessionCookie && !_sessionCookie->empty())
        request.headers.push_back({ "Cookie", *_sessionCookie });
    request.timeout = std::chrono::seconds(CavrixConfig::TimeoutSeconds);
    // An error status still counts as a completed exchange, so that its body can be read below.
    request.errorStatusFails = false;
    request.trustedCertificate = CavrixConfig::Certificate;

    // Checked before sending, so neither cookie nor body leaves for a refused address.
    if (!IsAllowedUrl(request.url))
        co_return CavrixResponse<>::Error(-1, "network error: the backend address is not https");

    const auto answer = co_await Engine::HttpClient::Shared().SendAsync(std::move(request), std::move(token));
    if (answer.outcome != Engine::HttpOutcome::Completed)
        co_return CavrixResponse<>::Error(-1, "network error: " + answer.error);

    // The caller gets code -1 for any such status, while subscribers still learn the backend's own
    // code when the body holds one. Codes below 1, which include the local parse failures, are not
    // announced.
    if (answer.status < 200 || answer.status >= 300) {
        const auto parsed = Parse(answer.BodyText()).response;
        if (parsed.Code >= 1)
            ResponseReceived.Raise(parsed.Code, parsed.LocalizeKey.value_or(""), parsed.Raw);
        co_return CavrixResponse<>::Error(-1, "http error: HTTP " + std::to_string(answer.status));
    }

    // Attributes are cut off: "id=abc; Path=/" is kept as "id=abc". Without a ';' the search gives
    // npos and the whole text stays.
    if (const auto cookie = answer.Header("Set-Cookie"); cookie && !cookie->empty())
        _sessionCookie = cookie->substr(0, cookie->find(';'));
    auto response = Parse(answer.BodyText()).response;
    ResponseReceived.Raise(response.Code, response.LocalizeKey.value_or(""), response.Raw);
    // An envelope without a time reads as 0 and must not reach the clock's subscribers.
    if (response.UtcTime >= 1)
        ServerTimeReceived.Raise(response.UtcTime);
    co_return response;
}

CavrixTransport::ParseResult CavrixTransport::Parse(std::string_view raw)
{
    if (raw.empty())
        return { CavrixResponse<>::Error(-1, "empty response"), std::nullopt };

    const auto start = raw.find_first_not_of(" \t\r\n\f\v");
    // An opening brace is not a Base64 character, so a sealed text cannot be mistaken for plain
    // JSON. A body of white space alone goes on to decryption and fails there.
    if (start != std::string_view::npos && raw[start] == '{') {
        try {
            return { CavrixResponse<>::FromEnvelopeJson(raw), std::string(raw) };
        } catch (const Engine::JsonError&) {
            return { CavrixResponse<>::Error(-1, "json parse failed"), std::string(raw) };
        }
    }

    auto plain = CavrixCrypto::TryDecrypt(raw, CavrixConfig::Password);
    if (!plain)
        return { CavrixResponse<>::Error(-1, "decrypt failed"), std::nullopt };
    try {
        // Braced initializers run from left to right, so parsing ends before the text is moved
        // out. If parsing throws, the text is still whole for the handler.
        return { CavrixResponse<>::FromEnvelopeJson(*plain), std::move(plain) };
    } catch (const Engine::JsonError&) {
        return { CavrixResponse<>::Error(-1, "decrypted json parse failed"), std::move(plain) };
    }
}
