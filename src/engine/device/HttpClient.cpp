#include "engine/device/HttpClient.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/CompletionSource.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/FrameLoop.h"
#include "engine/device/NetworkStatus.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <curl/curl.h>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

void InitialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Requests run without signals (CURLOPT_NOSIGNAL), so a peer that drops a TLS connection mid-write would
        // otherwise end the whole game with SIGPIPE. A failed write is reported as an error instead.
        std::signal(SIGPIPE, SIG_IGN);
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not start");
    });
}

void CheckRequest(const HttpRequest& request)
{
    if (!StartsWithIgnoringCase(request.url, "https://") && !StartsWithIgnoringCase(request.url, "http://"))
        throw std::invalid_argument("an HTTP request needs an http or https URL");
    const auto breaks = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    if (breaks(request.url))
        throw std::invalid_argument("an HTTP URL may not hold a line break");
    for (const auto& header : request.headers) {
        if (header.name.empty() || header.name.find_first_of(":\r\n \t") != std::string::npos || breaks(header.value))
            throw std::invalid_argument("an HTTP header needs a plain name and a value without line breaks");
    }
}

// Headers that libcurl adds by itself unless told not to; a request sends only those its caller gave.
constexpr std::string_view SuppressedHeaders[] = { "Accept", "Expect", "Content-Type" };

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const auto& header : headers)
        if (EqualsIgnoringCase(header.name, name))
            return header.value;
    return std::nullopt;
}

struct HttpClient::Transfer {
    HttpRequestId id {};
    HttpRequest request;
    Callback done;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorText {};

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const auto length = size * count;
        if (transfer.response.body.size() + length > transfer.request.responseLimit) {
            transfer.tooLarge = true;
            return 0; // aborts the transfer
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        transfer.response.body.insert(transfer.response.body.end(), bytes, bytes + length);
        return length;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const auto length = size * count;
        std::string_view line(data, length);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        // A status line starts the headers of a new answer (after a 100 Continue, say): keep only the last.
        if (line.starts_with("HTTP/")) {
            transfer.response.headers.clear();
            return length;
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return length;
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        transfer.response.headers.push_back({ std::string(line.substr(0, colon)), std::string(value) });
        return length;
    }

    void Configure()
    {
        easy = curl_easy_init();
        if (!easy)
            throw std::bad_alloc();
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText.data());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (request.trustedCertificate) {
            curl_blob blob {};
            blob.data = request.trustedCertificate->data();
            blob.len = request.trustedCertificate->size();
            blob.flags = CURL_BLOB_COPY;
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Head:
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            break;
        case HttpMethod::Post:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            static constexpr char empty = 0;
            const void* data = request.body.empty() ? static_cast<const void*>(&empty) : request.body.data();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data);
            break;
        }
        for (const auto& header : request.headers) {
            // "Name;" is libcurl's way to send a header whose value is empty.
            const auto line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            AppendHeader(line);
        }
        for (const auto suppressed : SuppressedHeaders) {
            const bool given = std::ranges::any_of(
                request.headers, [&](const HttpHeader& header) { return EqualsIgnoringCase(header.name, suppressed); });
            if (!given)
                AppendHeader(std::string(suppressed) + ":");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    }

    void AppendHeader(const std::string& line)
    {
        auto* list = curl_slist_append(headerList, line.c_str());
        if (!list)
            throw std::bad_alloc();
        headerList = list;
    }

    void Finish(CURLcode result)
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (result == CURLE_OK) {
            response.outcome = HttpOutcome::Completed;
            if (request.errorStatusFails && response.status >= 400) {
                response.outcome = HttpOutcome::NetworkError;
                response.error = "HTTP error " + std::to_string(response.status);
            }
            return;
        }
        response.outcome = HttpOutcome::NetworkError;
        if (tooLarge)
            response.error = "the answer is longer than " + std::to_string(request.responseLimit) + " bytes";
        else if (errorText[0] != '\0')
            response.error = errorText.data();
        else
            response.error = curl_easy_strerror(result);
    }
};

struct HttpClient::State {
    CURLM* multi = nullptr;
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running;
    // Requests that fail before they start (the simulated offline state), answered at the next poll.
    std::vector<std::unique_ptr<Transfer>> refused;
    // Requests answered while `AwaitAnswers` blocked, called back at the next poll.
    std::vector<std::unique_ptr<Transfer>> answered;
    // The next poll follows an `AwaitAnswers`: it calls back what that gathered and nothing that came in since.
    bool awaited = false;
    // Awaited requests whose token may cancel them; tokens are polled, never call back.
    struct Watched {
        HttpRequestId id;
        CancellationToken token;
        CompletionSource<HttpResponse> source;
    };
    std::vector<Watched> watched;
};

HttpClient::HttpClient()
    : _state(std::make_unique<State>())
{
    InitialiseCurl();
    _state->multi = curl_multi_init();
    if (!_state->multi)
        throw std::runtime_error("libcurl could not make a request pool");
    curl_multi_setopt(_state->multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
}

HttpClient::~HttpClient()
{
    for (auto& [id, transfer] : _state->running)
        curl_multi_remove_handle(_state->multi, transfer->easy);
    _state->running.clear();
    curl_multi_cleanup(_state->multi);
}

bool HttpClient::CloseIdleConnections()
{
    if (!_state->running.empty())
        return false;
    // The pool keeps the connections: a new pool for later requests, and the old one closes them as it goes.
    CURLM* fresh = curl_multi_init();
    if (!fresh)
        return false;
    curl_multi_setopt(fresh, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    curl_multi_cleanup(_state->multi);
    _state->multi = fresh;
    return true;
}

HttpClient& HttpClient::Shared()
{
    static HttpClient client;
    // Early, so that answers are in before the frame's own work runs.
    [[maybe_unused]] static const int system
        = FrameLoop::AddSystem(FramePhase::EarlyUpdate, 0, [] { HttpClient::Shared().Poll(); });
    return client;
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token)
{
    if (token.IsCancellationRequested())
        return Task<HttpResponse>::FromCanceled();
    CompletionSource<HttpResponse> source;
    const auto id = Send(
        std::move(request), [source](HttpResponse response) mutable { source.TrySetResult(std::move(response)); });
    if (token.CanBeCanceled())
        _state->watched.push_back({ id, std::move(token), source });
    return source.Task();
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback done)
{
    CheckRequest(request);
    auto transfer = std::make_unique<Transfer>();
    transfer->id = HttpRequestId { _state->nextId++ };
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    const auto id = transfer->id;
    if (NetworkStatus::Simulated() == Reachability::NotReachable) {
        transfer->response.error = "the device is offline";
        _state->refused.push_back(std::move(transfer));
        return id;
    }
    transfer->Configure();
    if (curl_multi_add_handle(_state->multi, transfer->easy) != CURLM_OK)
        throw std::runtime_error("libcurl refused a request");
    _state->running.emplace(static_cast<std::uint64_t>(id), std::move(transfer));
    return id;
}

bool HttpClient::Cancel(HttpRequestId id)
{
    if (const auto found = _state->running.find(static_cast<std::uint64_t>(id)); found != _state->running.end()) {
        curl_multi_remove_handle(_state->multi, found->second->easy);
        _state->running.erase(found);
        return true;
    }
    for (auto* waiting : { &_state->refused, &_state->answered }) {
        const auto found = std::ranges::find_if(*waiting, [&](const auto& transfer) { return transfer->id == id; });
        if (found != waiting->end()) {
            waiting->erase(found);
            return true;
        }
    }
    return false;
}

void HttpClient::Poll()
{
    // Cancelling resumes the waiter inline, and it may send again: settle the list first.
    std::vector<State::Watched> cancelled;
    std::vector<State::Watched> kept;
    for (auto& watched : std::exchange(_state->watched, {})) {
        if (watched.source.IsDone())
            continue;
        (watched.token.IsCancellationRequested() ? cancelled : kept).push_back(std::move(watched));
    }
    _state->watched = std::move(kept);
    for (auto& watched : cancelled) {
        Cancel(watched.id);
        watched.source.TrySetCanceled();
    }

    std::vector<std::unique_ptr<Transfer>> finished = std::move(_state->refused);
    _state->refused.clear();
    std::ranges::move(_state->answered, std::back_inserter(finished));
    _state->answered.clear();
    // After an `AwaitAnswers` a request sent since (earlier in the same frame) waits for the next one, however fast
    // its server answered: otherwise it would be called back in this frame or the next as the machine's speed fell.
    if (!std::exchange(_state->awaited, false))
        CollectFinished(finished);
    // Answers come in as the server's threads finish them, in no fixed order: called back in the order they were
    // sent, a poll that finds the same answers in does the same work whatever order they came in.
    std::ranges::sort(finished, {}, [](const std::unique_ptr<Transfer>& transfer) { return transfer->id; });
    // Called after the pool is settled, so that a callback may send or cancel freely.
    for (auto& transfer : finished)
        RunGuarded("HTTP callback", [&] { transfer->done(std::move(transfer->response)); });
}

void HttpClient::WaitForActivity(std::chrono::milliseconds limit)
{
    if (!_state->refused.empty() || _state->running.empty())
        return;
    int ready = 0;
    curl_multi_poll(_state->multi, nullptr, 0, static_cast<int>(limit.count()), &ready);
}

void HttpClient::CollectFinished(std::vector<std::unique_ptr<Transfer>>& finished)
{
    if (_state->running.empty())
        return;
    int active = 0;
    curl_multi_perform(_state->multi, &active);
    int queued = 0;
    while (auto* message = curl_multi_info_read(_state->multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const auto result = message->data.result;
        curl_multi_remove_handle(_state->multi, message->easy_handle);
        transfer->Finish(result);
        const auto found = _state->running.find(static_cast<std::uint64_t>(transfer->id));
        finished.push_back(std::move(found->second));
        _state->running.erase(found);
    }
}

bool HttpClient::AwaitAnswers(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    _state->awaited = true;
    for (;;) {
        CollectFinished(_state->answered);
        if (_state->running.empty())
            return true;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        int ready = 0;
        curl_multi_poll(_state->multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 20)), &ready);
    }
}

std::size_t HttpClient::PendingCount() const
{
    return _state->running.size() + _state->refused.size() + _state->answered.size();
}

} // namespace Engine
