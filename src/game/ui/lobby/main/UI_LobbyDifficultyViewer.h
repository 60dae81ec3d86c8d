#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Morvane::Template {

class LocalizedText;

/// The label with the selected difficulty's title.
class UI_LobbyDifficultyViewer final : public Engine::Component {
    FIELDS(UI_LobbyDifficultyViewer, _difficultyText)

public:
    void UpdateDifficultyText(const std::string& key);

private:
    Engine::Ref<LocalizedText> _difficultyText;
};

} // namespace Morvane::Template
