/*
 * Shows the summon price, its colour and whether the button can be pressed, each on its own. The
 * view decides nothing about affordability; its caller passes in the verdict, and unbound widgets
 * are skipped.
 */
#include "game/ui/battle/UI_InGameSpellSummonView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/util/ColorPalette.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSpellSummonView);

void UI_InGameSpellSummonView::SetCostText(int32_t cost)
{
    if (_costText)
        _costText->SetText(Engine::FormatNumber(cost));
}

void UI_InGameSpellSummonView::SetCostColor(bool isEnough)
{
    if (_costText)
        _costText->SetColor(isEnough ? Engine::Color::White() : ColorPalette::NotEnoughColor);
}

void UI_InGameSpellSummonView::SetButtonInteractable(bool interactable)
{
    if (_summonButton)
        _summonButton->SetInteractable(interactable);
}

} // namespace Morvane::Template
