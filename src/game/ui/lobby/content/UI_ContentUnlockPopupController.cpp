/*
 * Fetches the icon sprite of an unlocked content and hands it, with the name key, to the view,
 * which does all the animating. Setup finds the texture service and lets the view record the start
 * pose that later shows reset to. SetContent then launches a coroutine without awaiting it, and
 * OnHide stops whatever the view still plays.
 */
#include "game/ui/lobby/content/UI_ContentUnlockPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/tables/lobby/SpecData_Content.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ContentUnlockPopupController);

void UI_ContentUnlockPopupController::Setup()
{
    _textureService = GlobalServiceLocator::Instance().Get<ITextureService>();
    if (_view)
        _view->CaptureStart();
}

void UI_ContentUnlockPopupController::OnHide()
{
    if (_view)
        _view->StopAll();
    PopupBase::OnHide();
}

void UI_ContentUnlockPopupController::SetContent(const ContentData& data, std::string iconKey, bool keepAspect,
    ContentFlyTargetProvider targetProvider, std::function<void()> onArrived)
{
    if (!_view)
        return;
    ShowAsync(std::move(iconKey), data.ContentNameLocalKey, keepAspect, std::move(targetProvider), std::move(onArrived))
        .Forget();
}

Engine::Task<> UI_ContentUnlockPopupController::ShowAsync(std::string iconKey, std::string nameKey, bool keepAspect,
    ContentFlyTargetProvider targetProvider, std::function<void()> onArrived)
{
    // A loaded sprite starts the show in this call; one still to load starts it once it came.
    std::shared_ptr<const Engine::SpriteFrame> sprite = _textureService ? _textureService->Get(iconKey) : nullptr;
    if (!sprite && _textureService)
        sprite = co_await _textureService->LoadAsync(iconKey);
    // The load may resume after the popup or its view has gone, so both are tested again here. A
    // sprite that is still null does not stop the show.
    if (IsDestroyed() || !_view)
        co_return;
    // SetVisual has to come first: it kills the current fly, so the reverse order would cancel the
    // one just queued.
    _view->SetVisual(std::move(sprite), nameKey);
    _view->PlayFly(std::move(targetProvider), keepAspect, _flyDelay, _flyDuration, _flyEase, std::move(onArrived));
}

} // namespace Morvane::Template
