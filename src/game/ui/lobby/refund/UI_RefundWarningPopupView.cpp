/*
 * Writes the values it is given into the popup's widgets, skipping those not assigned, and passes
 * the purchase button's click on as its own event. The button is subscribed only between enable
 * and disable.
 */
#include "game/ui/lobby/refund/UI_RefundWarningPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_RefundWarningPopupView);

void UI_RefundWarningPopupView::OnEnable()
{
    if (_purchaseButton)
        _purchaseButton->OnClick.Subscribe(this, &UI_RefundWarningPopupView::HandlePurchaseClick);
}

void UI_RefundWarningPopupView::OnDisable()
{
    if (_purchaseButton)
        _purchaseButton->OnClick.Unsubscribe(this, &UI_RefundWarningPopupView::HandlePurchaseClick);
}

void UI_RefundWarningPopupView::HandlePurchaseClick()
{
    OnPurchaseClick.Raise();
}

void UI_RefundWarningPopupView::SetDesc(const std::string& productNameKey, bool blocked)
{
    // Close button and timer are switched before the description is checked, so the blocked state
    // takes effect even without a description text.
    if (_closeButton)
        _closeButton->GetNode().SetActive(!blocked);
    if (_remainTimeText)
        _remainTimeText->GetNode().SetActive(!blocked);
    if (!_descText)
        return;
    _descText->SetKey(blocked ? DescBlockedKey : DescGraceKey);
    // The product name is itself a localisation key, not finished text.
    _descText->SetLocalizedParameter(productNameKey);
}

void UI_RefundWarningPopupView::SetPrice(const std::string& price)
{
    if (_priceText)
        _priceText->SetText(price);
}

void UI_RefundWarningPopupView::SetRemainCount(int count)
{
    // The count includes the entry on display, so 3 pending shows 2; callers need at least one
    // entry.
    if (_remainCountText)
        _remainCountText->SetParameter(std::to_string(count - 1));
}

void UI_RefundWarningPopupView::SetRemainTime(Engine::Ticks remain)
{
    if (!_remainTimeText)
        return;
    // Fractions of a second are dropped and a passed deadline becomes 0. For example, 7325 seconds
    // give 2, 2 and 5, and hours do not wrap at a day: 90000 seconds give 25, 0 and 0.
    const int64_t seconds = std::max<int64_t>(0, remain.count() / Engine::DateTime::TicksPerSecond);
    _remainTimeText->SetParameter(
        std::to_string(seconds / 3600), std::to_string(seconds / 60 % 60), std::to_string(seconds % 60));
}

} // namespace Morvane::Template
