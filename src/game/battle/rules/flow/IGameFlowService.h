#pragma once

#include "engine/base/Task.h"

namespace Morvane::Template {

/// The battle scene's flow start-up step.
class IGameFlowService {
public:
    virtual Engine::Task<> Initialize() = 0;

protected:
    ~IGameFlowService() = default;
};

} // namespace Morvane::Template
