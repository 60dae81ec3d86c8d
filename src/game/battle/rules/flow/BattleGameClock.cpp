/*
 * Caches the elapsed match seconds in a member that moves only when a call finds a frame before
 * the end; until the first such reading it returns 0.
 */
#include "game/battle/rules/flow/BattleGameClock.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

float BattleGameClock::ElapsedGameSec()
{
    if (GameResultHandler::IsEnded())
        return _lastElapsedGameSec;
    if (const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted())
        _lastElapsedGameSec = static_cast<float>(Globals(*frame).MatchElapsed.ToDouble());
    return _lastElapsedGameSec;
}

} // namespace Morvane::Template
