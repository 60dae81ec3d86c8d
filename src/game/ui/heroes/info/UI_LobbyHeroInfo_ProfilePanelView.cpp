/*
 * Hands each value to its own widget and skips one that is unbound; the hero name arrives as a
 * localization key rather than finished text, and the stone display is left to HeroStoneProgress.
 */
#include "game/ui/heroes/info/UI_LobbyHeroInfo_ProfilePanelView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/heroes/info/HeroStoneProgress.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHeroInfo_ProfilePanelView);

void UI_LobbyHeroInfo_ProfilePanelView::UpdateHeroName(const std::string& key)
{
    if (_heroNameText)
        _heroNameText->SetKey(key);
}

void UI_LobbyHeroInfo_ProfilePanelView::UpdateLevel(int level)
{
    if (_levelText)
        _levelText->SetText("Lv." + std::to_string(level));
}

void UI_LobbyHeroInfo_ProfilePanelView::UpdateHeroImage(const std::string& sprite)
{
    if (_heroImage)
        _heroImage->SetSprite(sprite);
}

void UI_LobbyHeroInfo_ProfilePanelView::UpdateHeroStone(int64_t owned, int64_t need, bool isMax)
{
    // Both references are passed on unchecked because Show tests each one itself.
    HeroStoneProgress::Show(_expCountText, _expSlider, owned, need, isMax);
}

} // namespace Morvane::Template
