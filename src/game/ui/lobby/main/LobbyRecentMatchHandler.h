#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

namespace Morvane::Template {

class SceneEventChannel;

/// Reopens, once the lobby has loaded, what the match just played was started from: after a co-op or bot match on
/// Hell the lobby stays on Hell. The battle leaves its record; it is acted on once.
class LobbyRecentMatchHandler final : public Engine::Component {
    FIELDS(LobbyRecentMatchHandler)

public:
    static constexpr double PVP_RANK_FETCH_TIMEOUT_SECONDS = 5;

    Engine::Task<> PrepareAsync(Engine::CancellationToken cancellation);
    /// Schedules the handling for the end of the current scene load; once while one is pending.
    void TryHandle();
    void HandleCompleteLoadScene();
    void HandleRecord();
    void HandleNormalMatchReturn(EDifficultyLevel difficulty);
    bool IsPending() const { return _isPending; }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    bool _isPending = false;
};

} // namespace Morvane::Template
