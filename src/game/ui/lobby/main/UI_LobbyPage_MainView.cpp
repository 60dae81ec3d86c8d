/*
 * Passes the start button's click on as the view's own event and shows the entry price it is
 * given, with the button subscription held only while the component is enabled.
 */
#include "game/ui/lobby/main/UI_LobbyPage_MainView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_MainView);

void UI_LobbyPage_MainView::OnEnable()
{
    if (_stageStartButton)
        _stageStartButton->OnClick.Subscribe(this, &UI_LobbyPage_MainView::HandleStageStartClick);
}

void UI_LobbyPage_MainView::OnDisable()
{
    if (_stageStartButton)
        _stageStartButton->OnClick.Unsubscribe(this, &UI_LobbyPage_MainView::HandleStageStartClick);
}

void UI_LobbyPage_MainView::UpdateEnterCurrency(int amount)
{
    if (_enterCurrencyText)
        _enterCurrencyText->SetFormattedValue(amount);
}

void UI_LobbyPage_MainView::SetStageStartButtonInteractable(bool interactable)
{
    // Affects only the button; HandleStageStartClick raises the event without checking this state.
    if (_stageStartButton)
        _stageStartButton->SetInteractable(interactable);
}

} // namespace Morvane::Template
