/*
 * Shows a difficulty as a title and a background tile, each set by its own call and skipped when
 * its widget is not bound.
 */
#include "game/ui/lobby/main/UI_LobbyDifficultyViewer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyDifficultyViewer);

void UI_LobbyDifficultyViewer::UpdateDifficultyText(const std::string& key)
{
    if (_difficultyText)
        _difficultyText->SetKey(key);
}

void UI_LobbyDifficultyViewer::UpdateDifficultyTile(EDifficultyLevel difficulty)
{
    if (!_tileImage)
        return;
    // Only Hell and Hard are singled out; every other level falls through to the normal tile.
    const std::string& tile = difficulty == EDifficultyLevel::Hell ? _hellTile
        : difficulty == EDifficultyLevel::Hard                     ? _hardTile
                                                                   : _normalTile;
    // With no sprite name set for the chosen level, the image keeps its current sprite.
    if (!tile.empty())
        _tileImage->SetSprite(tile);
}

} // namespace Morvane::Template
