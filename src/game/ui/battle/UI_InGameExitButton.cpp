#include "game/ui/battle/UI_InGameExitButton.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextInput.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/battle/UI_InGameExitPopupController.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/communication/UI_CommunicationButtonsController.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameExitButton);

namespace {

/// A text field being edited takes the back key as the end of its edit.
bool IsEditingText()
{
    const auto* field = dynamic_cast<const Engine::UI::TextInput*>(Engine::UI::EventSystem::Selected().TryGet());
    return field && field->IsFocused();
}

/// The popup on top when its close button would close it now: the one the back key closes. A popup that the player
/// cannot close (the result, a reconnect) keeps the key from doing anything.
Engine::Ref<PopupBase> TopClosablePopup()
{
    const auto& shown = ActivePopupRegistry::Active();
    if (shown.empty() || !shown.back())
        return {};
    const Engine::Ref<PopupBase>& top = shown.back();
    for (const Engine::Ref<Engine::UI::Button>& button : top->CloseButtons())
        if (button && button->GetNode().IsActiveInHierarchy() && button->IsInteractable())
            return top;
    return {};
}

} // namespace

bool UI_InGameExitButton::IsLeavableMatch()
{
    switch (MatchSessionType::Current()) {
    case EMatchType::Tutorial:
    case EMatchType::Idle:
    case EMatchType::BalanceTest:
        return false;
    default:
        return true;
    }
}

void UI_InGameExitButton::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (_popupEventChannel)
        _popupEventChannel->OnAllPopupClose.Subscribe(this, &UI_InGameExitButton::HidePopup);
    if (_exitPopup)
        _exitPopup->GetNode().SetActive(false);
    if (_button)
        _button->GetNode().SetActive(IsLeavableMatch());
}

void UI_InGameExitButton::OnDestroy()
{
    if (_popupEventChannel)
        _popupEventChannel->OnAllPopupClose.Unsubscribe(this, &UI_InGameExitButton::HidePopup);
}

void UI_InGameExitButton::OnEnable()
{
    if (_button)
        _button->OnClick.Subscribe(this, &UI_InGameExitButton::OpenPopup);
}

void UI_InGameExitButton::OnDisable()
{
    if (_button)
        _button->OnClick.Unsubscribe(this, &UI_InGameExitButton::OpenPopup);
}

void UI_InGameExitButton::OnUpdate()
{
    // The popup stands only beside its button: where the button goes in the middle of a match (a duel's fallen lane,
    // whose banner has a way out of its own), the popup's words no longer hold.
    if (IsPopupShown() && !IsButtonShown())
        HidePopup();
    // The tutorial's steps decide what may be tapped; the key would close what a step waits on.
    if (MatchSessionType::Current() == EMatchType::Tutorial)
        return;
    const bool editing = IsEditingText();
    if (Engine::Input::BackPressedThisFrame() && !editing && !_wasEditingText)
        HandleBack();
    _wasEditingText = editing;
}

bool UI_InGameExitButton::IsPopupShown() const
{
    return _exitPopup && _exitPopup->GetNode().IsActiveSelf();
}

bool UI_InGameExitButton::IsButtonShown() const
{
    return _button && _button->GetNode().IsActiveInHierarchy();
}

void UI_InGameExitButton::OpenPopup()
{
    if (!_exitPopup || IsPopupShown() || GameResultHandler::IsEnded() || !IsLeavableMatch() || !IsButtonShown())
        return;
    // The leave popup lies in the HUD, under the popup layer: a spell's or a hero's card left open beside the leave
    // button would stand over its question and its buttons, so the cards close first, and the talk buttons fold.
    if (_popupEventChannel)
        _popupEventChannel->AllPopupClose();
    if (_communicationControl)
        _communicationControl->CloseAll();
    _exitPopup->Initialize(EPopupType::None);
    _exitPopup->Setup();
    // Its continue button closes it through `Close`, which the popup manager does not know: the closing comes here.
    _exitPopup->OnClosePopup.Subscribe(this, &UI_InGameExitButton::HidePopup);
    _exitPopup->GetNode().SetAsLastSibling();
    _exitPopup->OnShow();
}

void UI_InGameExitButton::HidePopup()
{
    if (!IsPopupShown())
        return;
    _exitPopup->ClearCloseSubscribers();
    _exitPopup->OnHide();
}

void UI_InGameExitButton::HandleBack()
{
    if (IsPopupShown())
        HidePopup();
    else if (!_popupEventChannel || !_popupEventChannel->HasActivePopup()) {
        // What stands open over the field closes first, one press for all of it, as a tap on the field would: the
        // leave question comes with the next press.
        bool closed = _communicationControl && _communicationControl->CloseAll();
        if (_menuBoard && _menuBoard->ActiveMenuIndex() >= 0) {
            if (!_menuBoard->IsAnimating())
                _menuBoard->CloseMenu();
            closed = true;
        }
        if (!closed)
            OpenPopup();
    } else if (const Engine::Ref<PopupBase> top = TopClosablePopup())
        top->Close();
}

} // namespace Morvane::Template
