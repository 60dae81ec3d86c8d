/*
 * Passes values on to whichever widgets are assigned and skips the others, so a layout may leave
 * out any of them. The bar is set without notifying the slider's listeners, since the change comes
 * from player data and not from the player's hand.
 */
#include "game/ui/lobby/profile/UI_LobbyProfileView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/lobby/profile/UI_ProfileAffixPanel.h"
#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyProfileView);

void UI_LobbyProfileView::UpdateExpSlider(float value)
{
    if (_expSlider)
        _expSlider->SetValueWithoutNotify(value);
}

void UI_LobbyProfileView::SetupNamePanels()
{
    if (_namePanel)
        _namePanel->UseMine();
    if (_affixPanel)
        _affixPanel->UseMine();
}

void UI_LobbyProfileView::UpdateNicknameText(const std::string& nickname)
{
    if (_namePanel)
        _namePanel->SetNickname(nickname);
}

void UI_LobbyProfileView::UpdateLevelText(int level)
{
    if (_levelText)
        _levelText->SetText(std::to_string(level));
}

} // namespace Morvane::Template
