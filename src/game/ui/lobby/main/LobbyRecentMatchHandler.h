#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <optional>

namespace Morvane::Template {

class PvpPopupOpener;
class SceneEventChannel;

/// Reopens, once the lobby has loaded, what the match just played was started from: the PvP popup after a PvP match,
/// and after a co-op or bot match on Hell the lobby stays on Hell. The battle leaves its record; it is acted on once.
class LobbyRecentMatchHandler final : public Engine::Component {
    FIELDS(LobbyRecentMatchHandler)

public:
    static constexpr double PVP_RANK_FETCH_TIMEOUT_SECONDS = 5;

    /// After a PvP match: keeps `preloadedRank`, or fetches the rank for the PvP popup (nothing after 5 s).
    Engine::Task<> PrepareAsync(
        std::optional<CX::PvpGetRankResponse> preloadedRank, Engine::CancellationToken cancellation);
    /// Schedules the handling for the end of the current scene load; once while one is pending.
    void TryHandle();
    void HandleCompleteLoadScene();
    void HandleRecord();
    void HandleNormalMatchReturn(EDifficultyLevel difficulty);
    void HandlePvpReturn();
    bool IsPending() const { return _isPending; }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Owned<PvpPopupOpener> _pvpPopupOpener;
    std::optional<CX::PvpGetRankResponse> _preloadedPvpRank;
    bool _isPending = false;
};

} // namespace Morvane::Template
