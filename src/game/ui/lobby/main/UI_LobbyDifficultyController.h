#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <string>

namespace Morvane::Template {

class UI_LobbyDifficultyViewer;
class UserDataManager;

/// Keeps the difficulty title on the lobby in step with the difficulty chosen for the next co-op stage.
class UI_LobbyDifficultyController final : public Engine::Component {
    FIELDS(UI_LobbyDifficultyController, _view)

public:
    void UpdateDifficulty(EDifficultyLevel difficulty);
    static std::string GetTitleKey(EDifficultyLevel difficulty);
    void HandleDifficultyChanged(const EDifficultyLevel& difficulty) { UpdateDifficulty(difficulty); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LobbyDifficultyViewer> _view;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
