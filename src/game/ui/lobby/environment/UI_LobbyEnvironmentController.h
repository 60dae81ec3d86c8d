#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/ui/lobby/environment/LobbyEnvironmentResourceSet.h"

#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UI_LobbyEnvironmentViewer;
class UserDataManager;

/// Changes the lobby's scenery with the difficulty chosen for the next co-op stage: the first set authored for
/// that difficulty, else the first set of all.
class UI_LobbyEnvironmentController final : public Engine::Component {
    FIELDS(UI_LobbyEnvironmentController, _view, _resourceSets)

public:
    void UpdateEnvironment(EDifficultyLevel difficulty);
    const LobbyEnvironmentResourceSet* FindResourceSet(EDifficultyLevel difficulty) const;
    void UpdateEnvironmentRoots(const LobbyEnvironmentResourceSet& set);
    static void SetRootsActive(const std::vector<Engine::Ref<Engine::Node>>& roots, bool active);
    void HandleDifficultyChanged(const EDifficultyLevel& difficulty) { UpdateEnvironment(difficulty); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LobbyEnvironmentViewer> _view;
    std::vector<LobbyEnvironmentResourceSet> _resourceSets;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
