#include "game/scenes/LoadingSceneTransition.h"

#include "engine/base/CancellationSource.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LoadingSceneTransition);

void LoadingSceneTransition::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    if (_loadingUI)
        _loadingUI->SetActive(false);
}

void LoadingSceneTransition::OnEnable()
{
    if (!_sceneEventChannel)
        return;
    _sceneEventChannel->OnRequestLoadSceneTransition.Subscribe(
        this, &LoadingSceneTransition::HandleRequestLoadSceneTransition);
    _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &LoadingSceneTransition::HandleCompleteLoadScene);
}

void LoadingSceneTransition::OnDisable()
{
    if (!_sceneEventChannel)
        return;
    _sceneEventChannel->OnRequestLoadSceneTransition.Unsubscribe(
        this, &LoadingSceneTransition::HandleRequestLoadSceneTransition);
    _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &LoadingSceneTransition::HandleCompleteLoadScene);
}

void LoadingSceneTransition::HandleRequestLoadSceneTransition(const std::string& sceneName)
{
    TransitionInAsync(sceneName).Forget();
}

void LoadingSceneTransition::HandleCompleteLoadScene()
{
    TransitionOutAsync().Forget();
}

Engine::Task<bool> LoadingSceneTransition::FadeAsync(float from, float to)
{
    _fadeUI->GetNode().SetActive(true);
    _fadeUI->SetAlpha(from);
    Engine::Ref<Engine::Tween> tween = Engine::Tweens::Fade(*_fadeUI, to, FadeSeconds);
    tween->SetEase(Engine::Ease::InSine).SetUnscaled().SetLink(GetNode());
    // The task is taken before the wait: awaited through `tween->`, the handle that the call pins the tween with would
    // live in this frame until the wait ends, and a tween still running when the game quits, which the tween system
    // then lets go unfinished, would never free itself or this frame, each holding the other.
    const Engine::Task<bool> completion = tween->WaitForCompletion();
    co_return co_await completion;
}

Engine::Task<> LoadingSceneTransition::TransitionInAsync(std::string sceneName)
{
    try {
        if (!co_await FadeAsync(0, 1))
            co_return;
        _fadeUI->GetNode().SetActive(false);
        if (_sceneEventChannel)
            _sceneEventChannel->RequestLoadScene(sceneName);
        _loadingUI->SetActive(true);
        co_await Engine::DelayUnscaled(_minimumDisplayTime, DestroyToken());
        if (_sceneEventChannel)
            _sceneEventChannel->CompleteSceneTransition();
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> LoadingSceneTransition::TransitionOutAsync()
{
    try {
        _loadingUI->SetActive(false);
        if (!co_await FadeAsync(1, 0))
            co_return;
        _fadeUI->GetNode().SetActive(false);
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
