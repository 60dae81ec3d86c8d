/*
 * Forwards values from the popup to the panel's widgets and relays the start button's click as the
 * panel's own event. Each setter tolerates an unwired widget by doing nothing, and no value is
 * kept here, so a call made without its widget is lost.
 */
#include "game/ui/lobby/pvp/UI_PvPPanelView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"
#include "game/ui/toolkit/widget/UI_TimerDisplay.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPPanelView);

void UI_PvPPanelView::OnEnable()
{
    // Paired with the unsubscribe in OnDisable, so a panel that is hidden and shown again raises
    // its start event once per click.
    if (_gameStartButton)
        _gameStartButton->OnClick.Subscribe(this, &UI_PvPPanelView::HandleGameStartClick);
}

void UI_PvPPanelView::OnDisable()
{
    if (_gameStartButton)
        _gameStartButton->OnClick.Unsubscribe(this, &UI_PvPPanelView::HandleGameStartClick);
}

void UI_PvPPanelView::UpdateBattleScore(int64_t score)
{
    if (_battleScoreText)
        _battleScoreText->SetText(Engine::FormatNumber(score));
}

void UI_PvPPanelView::UpdateRanking(const std::string& text)
{
    if (_rankingText)
        _rankingText->SetText(text);
}

void UI_PvPPanelView::UpdateEnterCurrency(int cost)
{
    if (_enterCurrencyText)
        _enterCurrencyText->SetFormattedValue(cost);
}

void UI_PvPPanelView::SetSeasonRemainingTime(const Engine::DateTime& end)
{
    if (_remainingTimer)
        _remainingTimer->SetTimer(end);
}

void UI_PvPPanelView::UpdateTierIcon(const std::string& spriteKey)
{
    if (!_tierIconImage)
        return;
    // An empty key leaves the former sprite in place; the hidden node below keeps it from being
    // seen.
    if (!spriteKey.empty())
        _tierIconImage->SetSprite(spriteKey);
    _tierIconImage->GetNode().SetActive(!spriteKey.empty());
}

} // namespace Morvane::Template
