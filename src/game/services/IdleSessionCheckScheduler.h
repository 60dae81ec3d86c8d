#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

/// Sends an account session check every ten minutes of idle play, so a second login elsewhere, a ban or maintenance
/// reaches a long idle match; the answer goes through the server status handling like any other.
class IdleSessionCheckScheduler final : public Engine::Object {
public:
    static constexpr float PollIntervalSeconds = 60.0f; // real time
    static constexpr float SessionCheckIntervalSeconds = 600.0f;

    /// `isBlocking`: true once a blocking popup is shown; the loop then ends.
    explicit IdleSessionCheckScheduler(Callback<bool()> isBlocking);

    Engine::Task<> RunAsync(Engine::CancellationToken token);
    Engine::Task<> SendSessionCheckAsync(Engine::CancellationToken token);

private:
    Callback<bool()> _isBlocking;
    float _idleElapsedSeconds = 0; // in whole polls
};

} // namespace Morvane::Template
