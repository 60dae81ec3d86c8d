/*
 * Maps an element to its line of the board and passes the upgrade effect on to that line. An
 * element without a line is ignored.
 */
#include "game/ui/battle/UI_SpellBoardView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/battle/UI_SpellBoardLineView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellBoardView);

Engine::Ref<UI_SpellBoardLineView> UI_SpellBoardView::GetLine(ESpellElement element) const
{
    switch (element) {
    case ESpellElement::Fire:
        return _fireLine;
    case ESpellElement::Water:
        return _waterLine;
    case ESpellElement::Lightning:
        return _lightningLine;
    default:
        return {};
    }
}

void UI_SpellBoardView::PlayUpgradeEffect(ESpellElement element)
{
    // The handle is empty for an element outside the three and also for a line that is not wired.
    if (const auto line = GetLine(element))
        line->PlayUpgradeEffect();
}

} // namespace Morvane::Template
