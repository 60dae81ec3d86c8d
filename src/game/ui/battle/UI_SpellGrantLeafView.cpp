/*
 * Breaks a count of granted copies into leaf images, taking the largest unit first. SetCount walks
 * LeafUnits and the images side by side, and SpriteOfUnit gives the sprite for the unit reached.
 * Images left over are switched off, and a count of zero or less hides the whole view.
 */
#include "game/ui/battle/UI_SpellGrantLeafView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellGrantLeafView);

const std::string& UI_SpellGrantLeafView::SpriteOfUnit(size_t unitIndex) const
{
    // The cases follow the order of LeafUnits: index 0 is the 15 leaf, index 3 the single one.
    // Reordering one means reordering both.
    switch (unitIndex) {
    case 0:
        return _rainbowLeafSprite;
    case 1:
        return _goldLeafSprite;
    case 2:
        return _silverLeafSprite;
    default:
        return _basicLeafSprite;
    }
}

void UI_SpellGrantLeafView::SetCount(int32_t count)
{
    const bool show = count > 0;
    if (GetNode().IsActiveSelf() != show)
        GetNode().SetActive(show);
    if (!show)
        return;

    // A count of 27 becomes 15 + 10 + 1 + 1, four leaves. With only three images the last copy is
    // not shown.
    int32_t remaining = count;
    size_t leaf = 0;
    for (size_t unit = 0; unit < LeafUnits.size() && leaf < _leaves.size(); ++unit) {
        while (remaining >= LeafUnits[unit] && leaf < _leaves.size()) {
            remaining -= LeafUnits[unit];
            // The index moves on before the check, so an unset image still uses up its unit.
            const auto& image = _leaves[leaf++];
            if (!image)
                continue;
            if (image->SpriteKey() != SpriteOfUnit(unit))
                image->SetSprite(SpriteOfUnit(unit));
            image->GetNode().SetActive(true);
        }
    }
    for (; leaf < _leaves.size(); ++leaf)
        if (_leaves[leaf])
            _leaves[leaf]->GetNode().SetActive(false);
}

} // namespace Morvane::Template
