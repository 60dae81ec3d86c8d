#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <string>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

class LocalizedText;

/// The lobby's difficulty pill: the selected difficulty's title on the tile of its colour, the colour the select
/// popup gives that difficulty's slot.
class UI_LobbyDifficultyViewer final : public Engine::Component {
    FIELDS(UI_LobbyDifficultyViewer, _difficultyText, _tileImage, _normalTile, _hardTile, _hellTile)

public:
    void UpdateDifficultyText(const std::string& key);
    /// Shows the tile of the difficulty; one without a tile of its own (the tutorial's) shows Normal's.
    void UpdateDifficultyTile(EDifficultyLevel difficulty);

private:
    Engine::Ref<LocalizedText> _difficultyText;
    Engine::Ref<Engine::UI::Image> _tileImage;
    std::string _normalTile;
    std::string _hardTile;
    std::string _hellTile;
};

} // namespace Morvane::Template
