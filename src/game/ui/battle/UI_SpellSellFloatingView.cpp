/*
 * Spawns one floating text for each currency a sale brought, at an offset from the given world
 * position. Nothing appears for an amount of zero or less.
 */
#include "game/ui/battle/UI_SpellSellFloatingView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/world/FloatingUI_Currency.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellSellFloatingView);

void UI_SpellSellFloatingView::ShowSellPrice(glm::vec3 worldPosition, int64_t coin, int64_t magicStone)
{
    // Counts the texts already placed. With the default offsets coin floats at y + 60 and magic
    // stone above it at y + 100; magic stone alone takes the lower place.
    int stack = 0;
    const auto at = [&](int position) {
        return worldPosition + glm::vec3(_floatingOffset.x, _floatingOffset.y + _stackOffsetY * position, 0);
    };
    if (coin >= 1)
        FloatingUI_Currency::Spawn(_floatingTemplate, NodeRef(), at(stack++), coin, _coinFloatingColor);
    if (magicStone > 0)
        FloatingUI_Currency::Spawn(_floatingTemplate, NodeRef(), at(stack), magicStone, _magicStoneFloatingColor);
}

} // namespace Morvane::Template
