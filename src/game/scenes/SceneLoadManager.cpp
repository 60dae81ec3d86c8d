/*
 * Swaps scenes one change at a time: the new scene is loaded beside the old one, a bounded wait
 * gives it time to initialise and the transition time to finish, and only then is the old scene
 * unloaded and completion announced. Requests come in over the scene event channel. One that
 * arrives during a change is parked in a single slot, which FinishChange empties when the change
 * ends, whether it succeeded or failed.
 */
#include "game/scenes/SceneLoadManager.h"

#include "engine/assets/UnusedAssets.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/scenes/StartFailure.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(SceneLoadManager);

namespace {

/// How often the wait for the new scene looks at its two flags, in unscaled seconds.
constexpr double PollSeconds = 0.1;

} // namespace

void SceneLoadManager::OnCreate()
{
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
}

void SceneLoadManager::OnEnable()
{
    if (_sceneEventChannel) {
        _sceneEventChannel->OnRequestLoadScene.Subscribe(this, &SceneLoadManager::HandleRequestLoadScene);
        _sceneEventChannel->OnCompleteSceneTransition.Subscribe(this, &SceneLoadManager::HandleCompleteSceneTransition);
    }
    if (_serviceEventChannel)
        _serviceEventChannel->OnSceneInitializeComplete.Subscribe(
            this, &SceneLoadManager::HandleSceneInitializeComplete);
}

void SceneLoadManager::OnDisable()
{
    if (_sceneEventChannel) {
        _sceneEventChannel->OnRequestLoadScene.Unsubscribe(this, &SceneLoadManager::HandleRequestLoadScene);
        _sceneEventChannel->OnCompleteSceneTransition.Unsubscribe(
            this, &SceneLoadManager::HandleCompleteSceneTransition);
    }
    if (_serviceEventChannel)
        _serviceEventChannel->OnSceneInitializeComplete.Unsubscribe(
            this, &SceneLoadManager::HandleSceneInitializeComplete);
}

Engine::Task<> SceneLoadManager::Initialize()
{
    // The first scene has no predecessor to unload and is announced as soon as it is loaded. Its
    // name is recorded only after the load succeeded.
    co_await LoadSceneAsync(_firstSceneName);
    _currentSceneName = _firstSceneName;
    if (_sceneEventChannel)
        _sceneEventChannel->CompleteLoadScene();
}

Engine::Task<> SceneLoadManager::LoadSceneAsync(std::string sceneName)
{
    co_await Engine::SceneManager::LoadAsync(std::move(sceneName), Engine::LoadMode::Additive);
}

void SceneLoadManager::HandleRequestLoadScene(const std::string& sceneName)
{
    if (_isLoadingSequence) {
        // The slot holds one name and the latest request wins: if C and then D are asked for while
        // B loads, only D follows.
        _pendingSceneName = sceneName;
        return;
    }
    ChangeSceneAsync(sceneName).Forget();
}

Engine::Task<> SceneLoadManager::ChangeSceneAsync(std::string sceneName)
{
    // Set before the first suspension, so a request that comes in while this coroutine waits is
    // parked instead of starting a second change.
    _isLoadingSequence = true;
    try {
        // Both flags are cleared before the load, not after it, so a report made while the scene
        // is still loading is not wiped out.
        _isNextSceneInitialized = false;
        _isTransitionComplete = false;
        try {
            co_await LoadSceneAsync(sceneName);
        } catch (const Engine::OperationCanceled&) {
            // Cancellation says nothing about the scene's content, so it must not end in the
            // damaged-content failure below.
            throw;
        } catch (const std::exception& error) {
            // A scene that cannot be read would leave the loading screen up for good.
            EndForDamagedContent({ "start_failure_part_screen", sceneName }, error.what());
            throw;
        }

        // A scene that never reports, or a transition that never ends, costs the limit and nothing more.
        for (int polls = 0;
            !(_isNextSceneInitialized && _isTransitionComplete) && polls * PollSeconds < SCENE_INIT_TIMEOUT_SECONDS;
            ++polls)
            co_await Engine::DelayUnscaled(PollSeconds, DestroyToken());

        if (!_currentSceneName.empty()) {
            if (const Engine::Ref<Engine::Scene> previous = Engine::SceneManager::GetScene(_currentSceneName))
                co_await Engine::SceneManager::UnloadAsync(previous);
            // Cleared after the awaited unload, so the old scene's services stay registered while
            // its objects are torn down.
            if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
                locator->ClearScope(_currentSceneName);
        }
        // Changed only now, because the unload and the scope clearing above need the old name.
        _currentSceneName = sceneName;
        // The old scene's texts and pictures are gone now, and the loading screen hides the pause.
        if (_isGC)
            Engine::ReleaseUnusedAssets();
        // The sequence flag is still set here, so a request raised by a listener is parked and
        // then picked up by FinishChange.
        if (_sceneEventChannel)
            _sceneEventChannel->CompleteLoadScene();
    } catch (...) {
        // Without this a failed change would leave the sequence flag set, and each later request
        // would only be parked.
        FinishChange();
        throw;
    }
    FinishChange();
}

void SceneLoadManager::FinishChange()
{
    // Must come before the restart below: the next change sets the flag again, and clearing it
    // afterwards would open the way for a parallel change.
    _isLoadingSequence = false;
    if (_pendingSceneName.empty())
        return;
    const std::string next = std::exchange(_pendingSceneName, {});
    // A parked request for the scene now shown is dropped: after a change to B, a parked B does
    // nothing, while a parked C starts the next change.
    if (next != _currentSceneName)
        ChangeSceneAsync(next).Forget();
}

} // namespace Morvane::Template
