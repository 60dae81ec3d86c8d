#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class IIdleGrowthService;
class SpecData_TutorialSetting;
class UserHeroModel;

/// Which heroes count as the player's in this battle: in an idle match the ones owned in the idle season's growth,
/// otherwise the purchased ones, and in a tutorial match the ones the tutorial unlocks.
class InGameHeroOwnership final {
public:
    /// Takes the idle growth service from the global locator.
    InGameHeroOwnership(Engine::Ref<UserHeroModel> userHeroModel, std::shared_ptr<SpecData_TutorialSetting> tutorial);

    bool IsOwned(int heroIndex) const;

private:
    Engine::Ref<UserHeroModel> _userHeroModel;
    std::shared_ptr<SpecData_TutorialSetting> _tutorialSetting;
    Engine::Ref<IIdleGrowthService> _idleGrowthService;
};

} // namespace Morvane::Template
