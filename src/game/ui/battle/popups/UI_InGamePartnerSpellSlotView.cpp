/*
 * Draws one spell cell, where the count alone decides between the lock and the number, and the row
 * decides the icon.
 */
#include "game/ui/battle/popups/UI_InGamePartnerSpellSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePartnerSpellSlotView);

void UI_InGamePartnerSpellSlotView::SetData(const SpecRow<SpellData>& spell, int32_t count)
{
    if (_lockOverlay)
        _lockOverlay->SetActive(count < 1);
    if (_countText) {
        _countText->GetNode().SetActive(count > 0);
        if (count > 0)
            _countText->SetText(std::to_string(count));
    }
    if (_iconImage) {
        const bool hasIcon = spell && !spell->IconKey.empty();
        // Hidden without a key, so a reused cell does not go on showing its previous spell's icon.
        _iconImage->GetNode().SetActive(hasIcon);
        if (hasIcon)
            _iconImage->SetSprite(spell->IconKey);
    }
}

void UI_InGamePartnerSpellSlotView::SetBackground(const std::string& sprite)
{
    // An empty key keeps the present background.
    if (_backgroundImage && !sprite.empty())
        _backgroundImage->SetSprite(sprite);
}

} // namespace Morvane::Template
