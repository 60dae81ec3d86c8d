#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <memory>

namespace Morvane::Template {

class SpecDataManager;
class UserDataManager;

/// A brand-new player's first-run data: every hero's unlock flag (not its purchase) and the patrol clock's start.
class UserDataInitializer final : public Engine::Object {
public:
    UserDataInitializer(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager);

    /// Only before the first play is done.
    Engine::Task<> InitializeIfFirstTime();
    void InitializeUserData();
    void InitializeHero();
    void InitializePatrol();

private:
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _specDataManager;
};

} // namespace Morvane::Template
