#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class UserDataManager;

/// Decides when the lobby's contents unlock and announces them.
class IContentService {
public:
    /// Binds the player data and evaluates every content; completes at once.
    virtual Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) = 0;
    /// Something the conditions depend on changed: evaluate again and announce what became due. The argument is
    /// not used.
    virtual void NotifyCondition(int conditionType) = 0;

protected:
    ~IContentService() = default;
};

} // namespace Morvane::Template
