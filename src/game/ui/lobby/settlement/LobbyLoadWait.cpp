/*
 * Runs one stored action when the scene channel reports a finished load or when the fallback delay
 * runs out, whichever comes first. Both paths meet in HandleCompleteLoadScene, where _isPending
 * keeps the later one from running the action again.
 */
#include "game/ui/lobby/settlement/LobbyLoadWait.h"

#include "engine/base/Waits.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

void LobbyLoadWait::Start(Callback<void()> action, Engine::CancellationToken cancellation)
{
    if (_isPending)
        return;
    _action = std::move(action);
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &LobbyLoadWait::HandleCompleteLoadScene);
    _isPending = true;
    FallbackAsync(cancellation).Forget();
}

Engine::Task<> LobbyLoadWait::FallbackAsync(Engine::CancellationToken cancellation)
{
    if (!co_await Engine::DelayUnscaled(FallbackSeconds, cancellation).SuppressCancellation())
        co_return;
    if (_isPending)
        HandleCompleteLoadScene();
}

void LobbyLoadWait::HandleCompleteLoadScene()
{
    if (!_isPending)
        return;
    // Copied because Cancel empties _action. Cancelling before the call also lets the action start
    // a new wait on this object.
    const Callback<void()> action = _action;
    Cancel();
    if (action)
        action();
}

void LobbyLoadWait::Cancel()
{
    if (_isPending && _sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LobbyLoadWait::HandleCompleteLoadScene);
    _isPending = false;
    _action = nullptr;
}

} // namespace Morvane::Template
