#pragma once

#include "engine/base/Task.h"

namespace Morvane::Template {

/// The battle scene's server of world-space interface requests.
class IWorldUIService {
public:
    /// Takes the object pool; completes at once.
    virtual Engine::Task<> Initialize() = 0;

protected:
    ~IWorldUIService() = default;
};

} // namespace Morvane::Template
