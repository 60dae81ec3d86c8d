#pragma once

#include "engine/base/Task.h"

namespace Morvane::Template {

/// The server-anchored clock's feeder; its clock and ticks are read on `TimeEventChannel`.
class ITimeService {
public:
    /// Starts anchoring the clock and returns at once.
    virtual Engine::Task<> Initialize() = 0;

protected:
    ~ITimeService() = default;
};

} // namespace Morvane::Template
