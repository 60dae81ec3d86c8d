/*
 * Swaps the battle HUD for the spectate overlay and back. Show remembers which HUD objects were
 * active before it hides them, and Hide puts exactly that state back, so an object that was
 * already off stays off.
 */
#include "game/ui/battle/pvp/UI_PvPSpectateView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPSpectateView);

void UI_PvPSpectateView::OnEnable()
{
    if (_exitButton)
        _exitButton->OnClick.Subscribe(this, &UI_PvPSpectateView::HandleExitClick);
}

void UI_PvPSpectateView::OnDisable()
{
    if (_exitButton)
        _exitButton->OnClick.Unsubscribe(this, &UI_PvPSpectateView::HandleExitClick);
}

void UI_PvPSpectateView::Show()
{
    // A second Show without a Hide between must not capture again, or it would record the objects
    // as hidden and Hide would never bring them back.
    if (!_capturedStates) {
        std::vector<bool> states;
        // A missing node is stored as false, which keeps the states in step with the indices of
        // _deactivateObjects.
        for (const auto& node : _deactivateObjects)
            states.push_back(node && node->IsActiveSelf());
        _capturedStates = std::move(states);
    }
    for (const auto& node : _activateObjects)
        if (node)
            node->SetActive(true);
    for (const auto& node : _deactivateObjects)
        if (node)
            node->SetActive(false);
}

void UI_PvPSpectateView::Hide()
{
    for (const auto& node : _activateObjects)
        if (node)
            node->SetActive(false);
    // Without a capture, as when Hide runs before any Show, the HUD objects are left alone.
    if (_capturedStates)
        for (size_t i = 0; i < _deactivateObjects.size() && i < _capturedStates->size(); ++i)
            if (_deactivateObjects[i])
                _deactivateObjects[i]->SetActive((*_capturedStates)[i]);
    _capturedStates.reset();
}

void UI_PvPSpectateView::SetResultCountdownSeconds(int seconds)
{
    if (!_statusText)
        return;
    _statusText->SetParameter(std::to_string(seconds));
    _statusText->SetKey(_countdownKey);
}

void UI_PvPSpectateView::SetClearedStatus()
{
    if (_statusText && !_clearedKey.empty())
        _statusText->SetKey(_clearedKey);
}

} // namespace Morvane::Template
