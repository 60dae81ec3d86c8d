#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/bots/replay/PvpBotScriptApi.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// Fetches recorded PvP plays by document id for the lanes that ask, in batches: ids asked for within
/// `BATCH_DELAY_MS` of the first share one backend call, which is tried `FETCH_ATTEMPT_LIMIT` times.
class PvpBotOwnerFetcher final : public Engine::Object {
public:
    static constexpr int BATCH_DELAY_MS = 250;
    static constexpr int FETCH_TIMEOUT_SECONDS = 10;
    static constexpr int FETCH_ATTEMPT_LIMIT = 3;
    static constexpr int FETCH_RETRY_INTERVAL_MS = 1000;

    /// Once per batch: its ids and the lookups, absent when every attempt failed.
    Engine::Event<std::vector<std::string>, std::optional<PvpBotScriptLookups>> OnFetched;

    explicit PvpBotOwnerFetcher(Engine::Owned<PvpBotScriptApi> api);
    ~PvpBotOwnerFetcher() override;

    void Request(const std::string& documentId);
    /// Cancels the batch in flight and drops the listeners.
    void Dispose();

private:
    Engine::Task<> FlushAsync(Engine::CancellationToken token);
    Engine::Task<std::optional<PvpBotScriptLookups>> FetchWithRetryAsync(
        std::vector<std::string> ids, Engine::CancellationToken token);

    Engine::Owned<PvpBotScriptApi> _api;
    std::vector<std::string> _queuedIds;
    std::optional<Engine::CancellationSource> _disposeCts = Engine::CancellationSource();
    bool _flushScheduled = false;
};

} // namespace Morvane::Template
