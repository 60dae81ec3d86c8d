#include "game/ui/lobby/main/UI_LobbyDifficultyViewer.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyDifficultyViewer);

void UI_LobbyDifficultyViewer::UpdateDifficultyText(const std::string& key)
{
    if (_difficultyText)
        _difficultyText->SetKey(key);
}

} // namespace Morvane::Template
