#pragma once

#include "engine/base/Task.h"

namespace Morvane::Template {

/// Loads the first scene on top of the base scene during start-up.
class ISceneService {
public:
    virtual Engine::Task<> Initialize() = 0;

protected:
    ~ISceneService() = default;
};

} // namespace Morvane::Template
