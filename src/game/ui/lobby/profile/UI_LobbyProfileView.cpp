#include "game/ui/lobby/profile/UI_LobbyProfileView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyProfileView);

void UI_LobbyProfileView::UpdateExpSlider(float value)
{
    if (_expSlider)
        _expSlider->SetValueWithoutNotify(value);
}

void UI_LobbyProfileView::UpdateNicknameText(const std::string& nickname)
{
    if (_nicknameText)
        _nicknameText->SetText(nickname);
}

void UI_LobbyProfileView::UpdateLevelText(int level)
{
    if (_levelText)
        _levelText->SetText(std::to_string(level));
}

} // namespace Morvane::Template
