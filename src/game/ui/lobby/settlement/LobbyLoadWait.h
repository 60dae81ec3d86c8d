#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

class SceneEventChannel;

/// Runs a settlement once the lobby's scene load has ended, at most once per start: at that end, or after
/// `FallbackSeconds` should the end have passed already (a slow lobby start outlasts the loader's wait).
class LobbyLoadWait final : public Engine::Object {
public:
    /// In unscaled seconds.
    static constexpr double FallbackSeconds = 6.0;

    /// Waits for the load's end and then runs `action`; the fallback ends with `cancellation`.
    void Start(Callback<void()> action, Engine::CancellationToken cancellation);
    /// Forgets the action without running it.
    void Cancel();
    bool IsPending() const { return _isPending; }

    void HandleCompleteLoadScene();

private:
    Engine::Task<> FallbackAsync(Engine::CancellationToken cancellation);

    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Callback<void()> _action;
    bool _isPending = false;
};

} // namespace Morvane::Template
