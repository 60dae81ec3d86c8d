/*
 * Splits the exit popup into a view, which holds the buttons and raises an event for each, and a
 * controller, which holds the view and decides what those events do.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class CustomButton;
class PlayerEventChannel;

/// The exit popup's two buttons.
class UI_InGameExitPopupView final : public Engine::Component {
public:
    FIELDS(UI_InGameExitPopupView, _exitButton, _continueButton)

    Engine::Event<> OnExitButtonClick;
    Engine::Event<> OnContinueButtonClick;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Passes the click on without acting on it, so the view needs no channel.
    void HandleExit() { OnExitButtonClick.Raise(); }
    void HandleContinue() { OnContinueButtonClick.Raise(); }

    Engine::Ref<CustomButton> _exitButton;
    Engine::Ref<CustomButton> _continueButton;
};

/// Asks whether to leave the battle: leaving ends the player's part and closes every popup.
class UI_InGameExitPopupController final : public PopupBase {
public:
    FIELDS(UI_InGameExitPopupController, _view)

    void Setup() override { }
    void HandleExit();
    void HandleContinue();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // When unset, the controller subscribes to nothing and answers neither button.
    Engine::Ref<UI_InGameExitPopupView> _view;
    // Fetched in OnCreate and tested for null before use.
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
};

} // namespace Morvane::Template
