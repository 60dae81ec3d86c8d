/*
 * Runs one tab's state and turns view clicks into tab events. A click does not select the tab:
 * HandleClick only plays the sound and raises OnTabButtonClicked, and the listener decides whether
 * to call SetState. SetState and Unlock store the state first and then call UpdateVisual, which
 * draws whatever _currentState holds.
 */
#include "game/ui/lobby/menu/UI_MenuTabButtonController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuTabButtonController);

void UI_MenuTabButtonController::OnCreate()
{
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

void UI_MenuTabButtonController::RegisterEvent()
{
    if (_view)
        _view->OnButtonClick.Subscribe(this, &UI_MenuTabButtonController::HandleClick);
}

void UI_MenuTabButtonController::UnregisterEvent()
{
    if (_view)
        _view->OnButtonClick.Unsubscribe(this, &UI_MenuTabButtonController::HandleClick);
}

void UI_MenuTabButtonController::HandleClick()
{
    if (_currentState == EMenuTabState::Locked)
        return;
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Lobby_Tap_Click).Forget();
    OnTabButtonClicked.Raise(Engine::Ref<UI_MenuTabButtonController>(this));
}

void UI_MenuTabButtonController::Setup()
{
    SetState(_isLockTab ? EMenuTabState::Locked : EMenuTabState::Normal);
}

void UI_MenuTabButtonController::SetState(EMenuTabState state)
{
    _currentState = state;
    UpdateVisual();
    // The focus tweens belong to entering Selected, not to UpdateVisual, so refreshing the visuals
    // of a selected tab does not replay them.
    if (state == EMenuTabState::Selected && _view) {
        _view->PlayIconFocusTween(_selectedIconScale, _selectedIconMoveY);
        _view->PlayTextFocusTween();
    }
}

// Ends in Normal, never Selected: unlocking makes the tab clickable but opens no page.
void UI_MenuTabButtonController::Unlock()
{
    if (_currentState != EMenuTabState::Locked)
        return;
    _currentState = EMenuTabState::Normal;
    UpdateVisual();
}

void UI_MenuTabButtonController::UpdateVisual()
{
    if (!_view)
        return;
    switch (_currentState) {
    case EMenuTabState::Normal:
    // Locked is drawn as Normal plus the lock icon, with the button not interactable; both bring
    // the icon back to rest.
    case EMenuTabState::Locked: {
        const bool locked = _currentState == EMenuTabState::Locked;
        // An empty sprite name leaves the image as the previous state drew it, so a tab with a
        // selected sprite needs a normal one as well to change back.
        _view->SetBackground(_normalBackgroundSprite, _normalStateColor);
        _view->SetIcon(_normalIconSprite, _normalStateColor);
        _view->PlayIconReleaseTween();
        _view->SetLockVisible(locked);
        _view->SetTextVisible(true);
        _view->SetTextColor(_normalTextColor);
        _view->SetInteractable(!locked);
        break;
    }
    case EMenuTabState::Selected:
        _view->SetBackground(_selectedBackgroundSprite, _selectedStateColor);
        _view->SetIcon(_selectedIconSprite, _selectedStateColor);
        _view->SetLockVisible(false);
        _view->SetTextVisible(true);
        _view->SetTextColor(_selectedTextColor);
        _view->SetInteractable(true);
        break;
    }
}

} // namespace Morvane::Template
