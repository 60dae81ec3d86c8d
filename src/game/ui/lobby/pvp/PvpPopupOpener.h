#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/lobby/pvp/PvPSeasonEntryGate.h"

#include <optional>

namespace CX {
struct PvpGetRankResponse;
}

namespace Morvane::Template {

class PopupEventChannel;

/// How other screens reach the PvP popup: a rank fetch that may be bounded in time and remembers whether PvP is in
/// maintenance, and the opening behind the entry gate and that maintenance state.
class PvpPopupOpener final : public Engine::Object {
public:
    bool TryEnter() { return _entryGate.TryEnter(); }
    /// The answer's data, or nothing for a non-OK answer or after `timeoutSeconds` (none for 0 or less); a timeout
    /// forgets the maintenance state. An OK answer also brings the season service up to date.
    Engine::Task<std::optional<CX::PvpGetRankResponse>> FetchRankAsync(
        float timeoutSeconds, Engine::CancellationToken cancellation);
    void Open(Engine::Ref<PopupEventChannel> popupEventChannel, std::optional<CX::PvpGetRankResponse> rankData,
        bool skipOpenTween);
    bool IsMaintenance() const noexcept { return _isMaintenance; }

private:
    PvPSeasonEntryGate _entryGate;
    bool _isMaintenance = false;
};

/// Brings the PvP pass model up to the season and score of the player's rank when the lobby starts.
class PvPPassRankSynchronizer final : public Engine::Object {
public:
    static constexpr float RANK_FETCH_TIMEOUT_SECONDS = 5.0f;

    Engine::Task<std::optional<CX::PvpGetRankResponse>> SyncAsync(Engine::CancellationToken cancellation);
    /// Nothing while the server clock is not anchored.
    static void Apply(const CX::PvpGetRankResponse& data);

private:
    Engine::Owned<PvpPopupOpener> _popupOpener = Engine::New<PvpPopupOpener>();
};

} // namespace Morvane::Template
