/*
 * Runs a callback at once or from a detached coroutine after a game-time wait.
 */
#include "game/battle/skills/services/DelayedCompletion.h"

#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

void DelayedCompletion::Start(
    float seconds, const std::optional<Engine::CancellationSource>& cts, const Callback<void()>& complete)
{
    if (seconds <= 0.0f) {
        complete();
        return;
    }
    // With an empty `cts` a positive wait is not started and `complete` is not called.
    if (cts)
        CompleteAfterAsync(seconds, cts->Token(), complete).Forget();
}

Engine::Task<> DelayedCompletion::CompleteAfterAsync(
    float seconds, Engine::CancellationToken token, Callback<void()> complete)
{
    co_await GameSpeedHelper::DelayGameTime(seconds, token);
    complete();
}

} // namespace Morvane::Template
