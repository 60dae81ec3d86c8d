#include "game/ui/heroes/info/UI_LobbyHeroInfo_ProfilePanelView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/util/ColorPalette.h"

#include <algorithm>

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
    const Engine::Color white { 1.0f, 1.0f, 1.0f, 1.0f };
    if (_expCountText) {
        _expCountText->SetText(isMax ? std::string("MAX") : std::to_string(owned) + "/" + std::to_string(need));
        _expCountText->SetColor(!isMax && owned < need ? ColorPalette::NotEnoughColor : white);
    }
    if (_expSlider) {
        float ratio = 1.0f;
        if (!isMax)
            ratio = need < 1 ? 0.0f : std::clamp(static_cast<float>(owned) / static_cast<float>(need), 0.0f, 1.0f);
        _expSlider->SetValueWithoutNotify(ratio);
    }
}

} // namespace Morvane::Template
