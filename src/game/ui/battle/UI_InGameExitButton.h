#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class CustomButton;
class PopupEventChannel;
class UI_CommunicationButtonsController;
class UI_InGameExitPopupController;
class UI_MenuBoardController;

/// The battle HUD's leave button, with the back key beside it: both show the exit popup while the match is in play,
/// and the back key hides it again; over another popup, the key closes that one as its close button would, and with
/// the chat and emote buttons unfolded it folds them first, as they would otherwise stand under the popup. The popup
/// has no popup type, so it lives in the HUD under this button's care: shown and hidden as the popup manager would, and
/// hidden as well when every popup closes. With no popup open, the key closes an open menu of the board, as a tap on
/// the field does, before it asks whether to leave. Matches that cannot be left this way (the tutorial, the idle tower,
/// the balance sandbox) hide the button, and there the key only closes popups, except in the tutorial, whose steps
/// decide what closes. It lives beside the button, so that it still hears the key where the button is hidden. The popup
/// shows only while the button does: a button hidden during the match takes an open popup with it.
class UI_InGameExitButton final : public Engine::Component {
public:
    FIELDS(UI_InGameExitButton, _button, _exitPopup, _communicationControl, _menuBoard)

    /// Whether the current match is one the player may leave from the HUD.
    static bool IsLeavableMatch();
    /// What the leave button does: shows the popup unless the match is over, cannot be left, the button is hidden, or
    /// the popup shows already.
    void OpenPopup();
    /// What the back key does: shows the popup when no other popup is open, and hides it when it shows; otherwise it
    /// closes the topmost popup when that popup's close button shows and takes taps. With no popup open, unfolded chat
    /// and emote buttons or an open emote list are closed instead of showing the popup, and so is an open menu of the
    /// board; while the board's menu slides open or shut, the key does nothing.
    void HandleBack();
    bool IsPopupShown() const;
    bool IsButtonShown() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HidePopup();

    Engine::Ref<CustomButton> _button;
    Engine::Ref<UI_InGameExitPopupController> _exitPopup;
    Engine::Ref<UI_CommunicationButtonsController> _communicationControl; // hidden in solo matches
    Engine::Ref<UI_MenuBoardController> _menuBoard;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    bool _wasEditingText = false; // last frame: the key that ended an edit is not a back
};

} // namespace Morvane::Template
