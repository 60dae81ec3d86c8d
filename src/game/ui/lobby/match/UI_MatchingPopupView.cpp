/*
 * Passes the cancel button's click on as the view's own event while the component is enabled, and
 * writes the waiting time and the texts of the matching kind into its widgets. Widgets are checked
 * before use, so a layout without one of them skips that part.
 */
#include "game/ui/lobby/match/UI_MatchingPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/core/localize/LocalizedText.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MatchingPopupView);

void UI_MatchingPopupView::OnEnable()
{
    if (_cancelButton)
        _cancelButton->OnClick.Subscribe(this, &UI_MatchingPopupView::HandleCancelClick);
}

void UI_MatchingPopupView::OnDisable()
{
    if (_cancelButton)
        _cancelButton->OnClick.Unsubscribe(this, &UI_MatchingPopupView::HandleCancelClick);
}

void UI_MatchingPopupView::UpdateTimer(int32_t minutes, int32_t seconds)
{
    // Two digits are a minimum: 1 and 5 give "01:05", while 125 and 0 give "125:00".
    if (_timerText)
        _timerText->SetText(fmt::format("{:02}:{:02}", minutes, seconds));
}

void UI_MatchingPopupView::SetCancelButtonInteractable(bool interactable)
{
    if (_cancelButton)
        _cancelButton->SetInteractable(interactable);
}

void UI_MatchingPopupView::ShowMatchKind(bool isPvp)
{
    if (_title)
        _title->SetText(isPvp ? "@popup_pvp_matching_title" : "@popup_photon_matching_title");
    if (_messageText)
        _messageText->SetKey(isPvp ? "popup_pvp_matching_desc" : "popup_photon_matching_desc");
}

} // namespace Morvane::Template
