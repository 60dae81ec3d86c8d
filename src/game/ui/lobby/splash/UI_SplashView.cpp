/*
 * Passes display changes on to the splash widgets and turns a press of the start button into a
 * click sound, an event and then a scene load. The click is subscribed on enable and dropped on
 * disable, so the two must stay paired. Each widget reference is tested first, so a screen without
 * that widget skips the update.
 */
#include "game/ui/lobby/splash/UI_SplashView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/scenes/SceneLoadButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SplashView);

void UI_SplashView::OnEnable()
{
    if (_startButton)
        _startButton->Clicked().Subscribe(this, &UI_SplashView::HandleStartButtonClick);
}

void UI_SplashView::OnDisable()
{
    if (_startButton)
        _startButton->Clicked().Unsubscribe(this, &UI_SplashView::HandleStartButtonClick);
}

void UI_SplashView::HandleStartButtonClick()
{
    if (const Engine::Ref<ISoundService> sound = GlobalServiceLocator::Instance().Get<ISoundService>())
        sound->PlayAsync(ESoundType::SFX_Card_Click).Forget();
    // Comes before the scene load, so a handler that calls SetNextSceneName has done so by the
    // time SceneLoad runs.
    OnStartButtonClicked.Raise();
    if (_sceneLoadButton)
        _sceneLoadButton->SceneLoad();
}

void UI_SplashView::EnableSceneButton(bool enable)
{
    if (_sceneLoadButton)
        _sceneLoadButton->GetNode().SetActive(enable);
}

void UI_SplashView::EnableProgressBar(bool enable)
{
    if (_progressBar)
        _progressBar->GetNode().SetActive(enable);
}

void UI_SplashView::UpdateProgressBar(float value)
{
    // Set without notifying, so loading progress does not run the slider's change listeners.
    if (_progressBar)
        _progressBar->SetValueWithoutNotify(value);
}

void UI_SplashView::UpdateProgressText(const std::string& text)
{
    if (_progressText)
        _progressText->SetText(text);
}

void UI_SplashView::SetNextSceneName(const std::string& sceneName)
{
    if (_sceneLoadButton)
        _sceneLoadButton->SetSceneName(sceneName);
}

} // namespace Morvane::Template
