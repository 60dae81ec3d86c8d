/*
 * Polls in real time and counts whole polls of active idle play, sending a session check when the
 * count reaches the interval. The loop ends on cancellation or once the blocking callback answers
 * true.
 */
#include "game/services/IdleSessionCheckScheduler.h"

#include "engine/base/Waits.h"
#include "game/backend/api/CX.h"
#include "game/battle/rules/match/IdleMatchSession.h"

namespace Morvane::Template {

IdleSessionCheckScheduler::IdleSessionCheckScheduler(Callback<bool()> isBlocking)
    : _isBlocking(std::move(isBlocking))
{
}

Engine::Task<> IdleSessionCheckScheduler::RunAsync(Engine::CancellationToken token)
{
    try {
        while (true) {
            co_await Engine::DelayRealtime(PollIntervalSeconds, token);
            if (_isBlocking())
                co_return;
            if (!IdleMatchSession::IsActive()) {
                // Idle time must be unbroken: five polls, a pause in idle play, then five more
                // send nothing.
                _idleElapsedSeconds = 0;
                continue;
            }
            // With 60 added per poll, the tenth idle poll in a row reaches 600 and sends the
            // check.
            _idleElapsedSeconds += PollIntervalSeconds;
            if (_idleElapsedSeconds >= SessionCheckIntervalSeconds) {
                _idleElapsedSeconds = 0;
                co_await SendSessionCheckAsync(token);
            }
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> IdleSessionCheckScheduler::SendSessionCheckAsync(Engine::CancellationToken token)
{
    co_await CX::Account::SessionCheck(token);
}

} // namespace Morvane::Template
