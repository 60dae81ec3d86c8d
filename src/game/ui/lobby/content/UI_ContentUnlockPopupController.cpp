#include "game/ui/lobby/content/UI_ContentUnlockPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/tables/lobby/SpecData_Content.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ContentUnlockPopupController);

void UI_ContentUnlockPopupController::Setup()
{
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
    // Sprites come from the atlas at once, so the show starts in this call.
    _view->SetVisual(iconKey, data.ContentNameLocalKey);
    _view->PlayFly(std::move(targetProvider), keepAspect, _flyDelay, _flyDuration, _flyEase, std::move(onArrived));
}

} // namespace Morvane::Template
