#pragma once

#include "engine/base/Event.h"
#include "game/matchmaking/EMatchPhase.h"

namespace Morvane::Template {

/// The coarse phase of the match: lobby, scene loading, gameplay, result. Process-wide.
class MatchPhaseTracker final {
public:
    static EMatchPhase Current() noexcept { return _current; }
    /// Does nothing when the phase is already current; else stores it and raises `OnPhaseChanged`.
    static void SetPhase(EMatchPhase phase)
    {
        if (phase == _current)
            return;
        _current = phase;
        OnPhaseChanged.Raise(phase);
    }
    static void Reset() { SetPhase(EMatchPhase::None); }

    static inline Engine::Event<EMatchPhase> OnPhaseChanged;

private:
    static inline EMatchPhase _current = EMatchPhase::None;
};

} // namespace Morvane::Template
