#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileNamePanel);

void UI_ProfileNamePanel::SetNickname(const std::string& nickname)
{
    if (_nicknameText)
        _nicknameText->SetText(nickname);
}

} // namespace Morvane::Template
