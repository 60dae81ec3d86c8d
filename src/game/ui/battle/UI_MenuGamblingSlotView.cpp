/*
 * Shows a gamble's price and chance, passes taps on by data index, and plays the success or
 * failure effect for a set delay. While a result plays, the slot swallows its own taps and tells
 * listeners through OnPlayingStateChanged, so that the menu can block the other slots too.
 */
#include "game/ui/battle/UI_MenuGamblingSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/util/ColorPalette.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuGamblingSlotView);

void UI_MenuGamblingSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_MenuGamblingSlotView::HandleClick);
    // OnDisable leaves the effects as they are, so a result cut short by hiding the panel is
    // cleared here.
    HideEffects();
    _isPlaying = false;
}

void UI_MenuGamblingSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_MenuGamblingSlotView::HandleClick);
    // Listeners are not told here; the controller resets its own flag when it is disabled.
    _isPlaying = false;
}

void UI_MenuGamblingSlotView::HandleClick()
{
    if (!_isPlaying)
        OnSlotClicked.Raise(_dataIndex);
}

void UI_MenuGamblingSlotView::HideEffects()
{
    if (_successEffect)
        _successEffect->SetActive(false);
    if (_failEffect)
        _failEffect->SetActive(false);
}

void UI_MenuGamblingSlotView::UpdateSlot(
    int cost, float chancePercent, std::shared_ptr<const Engine::SpriteFrame> costSprite)
{
    if (_costIcon && costSprite)
        _costIcon->SetFrame(std::move(costSprite));
    if (_costText)
        _costText->SetText(Engine::Format("{0}", cost));
    // One decimal is shown: 45 reads "45.0%".
    if (_chanceText)
        _chanceText->SetText(Engine::Format("{0:F1}%", chancePercent));
}

void UI_MenuGamblingSlotView::SetCostColor(bool isEnough)
{
    if (_costText)
        _costText->SetColor(isEnough ? Engine::Color::White() : ColorPalette::NotEnoughColor);
}

Engine::Task<> UI_MenuGamblingSlotView::PlayResultAndWaitAsync(bool isSuccess, Engine::CancellationToken token)
{
    _isPlaying = true;
    OnPlayingStateChanged.Raise(true);
    // An effect stays active after its delay, so both are switched off before the new one is
    // switched on.
    HideEffects();
    if (const auto& effect = isSuccess ? _successEffect : _failEffect)
        effect->SetActive(true);
    try {
        co_await Engine::Delay(_resultDelay, token);
    } catch (const Engine::OperationCanceled&) {
        // A cancelled wait frees the slot and tells listeners just as a finished one does, then
        // rethrows so the caller knows the result was cut short.
        _isPlaying = false;
        OnPlayingStateChanged.Raise(false);
        throw;
    }
    _isPlaying = false;
    OnPlayingStateChanged.Raise(false);
}

} // namespace Morvane::Template
