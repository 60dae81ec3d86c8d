/*
 * Waits out the configured seconds in one engine delay that takes the caller's cancellation token.
 */
#include "game/battle/rules/wave/WaveTimeDelayTrigger.h"

#include "engine/base/Waits.h"

namespace Morvane::Template {

Engine::Task<> WaveTimeDelayTrigger::WaitForStartAsync(Engine::CancellationToken token)
{
    co_await Engine::Delay(_seconds, token);
}

} // namespace Morvane::Template
