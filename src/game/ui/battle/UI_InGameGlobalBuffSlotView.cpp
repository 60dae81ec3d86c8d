/*
 * Fills one badge of the buff header and shows or hides its tooltip panel. It does not decide when
 * the tooltip opens: a click on its button is raised as OnClicked, and the header answers by
 * calling OpenTooltip or CloseTooltip. The texts, the button and the panel are checked before use,
 * so a missing one is skipped.
 */
#include "game/ui/battle/UI_InGameGlobalBuffSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameGlobalBuffSlotView);

void UI_InGameGlobalBuffSlotView::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_InGameGlobalBuffSlotView::HandleClick);
    // The panel starts closed, whatever state the scene left it in.
    CloseTooltip();
}

void UI_InGameGlobalBuffSlotView::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_InGameGlobalBuffSlotView::HandleClick);
    CloseTooltip();
}

void UI_InGameGlobalBuffSlotView::SetValue(int value)
{
    if (_valueText)
        _valueText->SetText(Engine::Format("{0}", value));
}

void UI_InGameGlobalBuffSlotView::SetDescription(const std::string& localizationKey, int param)
{
    if (!_descText)
        return;
    _descText->SetKey(localizationKey);
    _descText->SetParameter(Engine::Format("{0}", param));
}

void UI_InGameGlobalBuffSlotView::OpenTooltip()
{
    if (_tooltipPanel)
        _tooltipPanel->SetActive(true);
}

void UI_InGameGlobalBuffSlotView::CloseTooltip()
{
    if (_tooltipPanel && _tooltipPanel->IsActiveSelf())
        _tooltipPanel->SetActive(false);
}

bool UI_InGameGlobalBuffSlotView::IsTooltipOpen() const
{
    return _tooltipPanel && _tooltipPanel->IsActiveSelf();
}

bool UI_InGameGlobalBuffSlotView::IsInsideClickArea(glm::vec2 screenPoint) const
{
    if (!_button)
        return false;
    // Tests the button's rectangle and not the tooltip's, so a press on the tooltip beside the
    // button counts as outside.
    const auto rect = _button->GetComponent<Engine::UI::RectTransform>();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

void UI_InGameGlobalBuffSlotView::HandleClick()
{
    // Hands over the slot itself, so that the header's one handler can tell the badges apart.
    OnClicked.Raise(Engine::Ref<UI_InGameGlobalBuffSlotView>(this));
}

} // namespace Morvane::Template
