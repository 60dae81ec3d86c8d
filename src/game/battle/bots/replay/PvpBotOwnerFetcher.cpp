/*
 * Gathers the document ids requested within a short delay, fetches them in one call and raises
 * OnFetched with the ids and the answer. The first request schedules a flush, and those that
 * follow before it runs only join the queue. When the attempts run out or the fetch throws, the
 * event is still raised, but without scripts. Disposal cancels the running work, drops the
 * listeners and turns later requests into no-ops.
 */
#include "game/battle/bots/replay/PvpBotOwnerFetcher.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"

#include <algorithm>
#include <exception>

namespace Morvane::Template {

PvpBotOwnerFetcher::PvpBotOwnerFetcher(Engine::Owned<PvpBotScriptApi> api)
    : _api(std::move(api))
{
}

PvpBotOwnerFetcher::~PvpBotOwnerFetcher()
{
    Dispose();
}

void PvpBotOwnerFetcher::Request(const std::string& documentId)
{
    // The cancellation source doubles as the sign of life: once Dispose has reset it, requests are
    // ignored.
    if (!_disposeCts)
        return;
    // Duplicates are dropped only within the waiting queue; an id whose batch has already left is
    // fetched again.
    if (std::find(_queuedIds.begin(), _queuedIds.end(), documentId) == _queuedIds.end())
        _queuedIds.push_back(documentId);
    if (_flushScheduled)
        return;
    _flushScheduled = true;
    FlushAsync(_disposeCts->Token()).Forget();
}

void PvpBotOwnerFetcher::Dispose()
{
    if (_disposeCts) {
        _disposeCts->Cancel();
        _disposeCts.reset();
    }
    OnFetched.Clear();
}

Engine::Task<> PvpBotOwnerFetcher::FlushAsync(Engine::CancellationToken token)
{
    if (!co_await Engine::DelayRealtime(BATCH_DELAY_MS / 1000.0, token).SuppressCancellation())
        co_return;
    // The flag is cleared and the queue emptied before the fetch starts, so a request that arrives
    // during it schedules a batch of its own.
    _flushScheduled = false;
    std::vector<std::string> ids;
    ids.swap(_queuedIds);
    std::optional<PvpBotScriptLookups> scripts;
    std::exception_ptr error;
    try {
        scripts = co_await FetchWithRetryAsync(ids, token);
    } catch (...) {
        // Held back until the event has been raised, then rethrown so that the task still fails.
        error = std::current_exception();
    }
    // The lanes of the batch settle whatever happened; after disposal nobody listens any more.
    OnFetched.Raise(ids, scripts);
    if (error)
        std::rethrow_exception(error);
}

Engine::Task<std::optional<PvpBotScriptLookups>> PvpBotOwnerFetcher::FetchWithRetryAsync(
    std::vector<std::string> ids, Engine::CancellationToken token)
{
    for (int attempt = 1; attempt <= FETCH_ATTEMPT_LIMIT; ++attempt) {
        Engine::CancellationSource timeout;
        timeout.CancelAfter(FETCH_TIMEOUT_SECONDS, Engine::Time::Scaled());
        const Engine::CancellationSource linked = Engine::CancellationSource::Linked({ token, timeout.Token() });
        try {
            std::optional<PvpBotScriptLookups> result = co_await _api->FetchScriptsAsync(ids, linked.Token());
            if (result)
                co_return result;
        } catch (const Engine::OperationCanceled&) {
            // Only the attempt's own timeout leads to another try; a cancellation by disposal or
            // from elsewhere is passed on. Other exceptions aren't caught here and end the retries
            // at once.
            if (token.IsCancellationRequested() || !timeout.IsCancellationRequested())
                throw;
        }
        // Reached after a timeout and after an empty result alike; the last attempt skips the
        // pause, as nothing follows it.
        if (attempt < FETCH_ATTEMPT_LIMIT)
            co_await Engine::DelayRealtime(FETCH_RETRY_INTERVAL_MS / 1000.0, token);
    }
    co_return std::nullopt;
}

} // namespace Morvane::Template
