#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class SpecData_TutorialSetting;
class UserHeroModel;

/// Which heroes count as the player's in this battle: the purchased ones, and in a tutorial match the ones the
/// tutorial unlocks.
class InGameHeroOwnership final {
public:
    InGameHeroOwnership(Engine::Ref<UserHeroModel> userHeroModel, std::shared_ptr<SpecData_TutorialSetting> tutorial);

    bool IsOwned(int heroIndex) const;

private:
    Engine::Ref<UserHeroModel> _userHeroModel;
    std::shared_ptr<SpecData_TutorialSetting> _tutorialSetting;
};

} // namespace Morvane::Template
