/*
 * Fills one material cell from two sprite keys and two counts, passing over a picture or label
 * that is not assigned.
 */
#include "game/ui/battle/UI_HeroPreviewMaterialSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/util/ColorPalette.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_HeroPreviewMaterialSlotView);

void UI_HeroPreviewMaterialSlotView::Setup(
    const std::string& spellSprite, const std::string& frameSprite, int ownedCount, int requiredCount)
{
    if (_spellIcon && !spellSprite.empty())
        _spellIcon->SetSprite(spellSprite);
    if (_gradeFrame && !frameSprite.empty())
        _gradeFrame->SetSprite(frameSprite);
    if (!_countText)
        return;
    _countText->SetText(Engine::Format("{0}/{1}", ownedCount, requiredCount));
    // Holding exactly the number needed is enough: 2/2 and 3/2 take the enough colour, 1/2 the
    // other.
    _countText->SetColor(ownedCount < requiredCount ? ColorPalette::NotEnoughColor : ColorPalette::EnoughColor);
}

} // namespace Morvane::Template
