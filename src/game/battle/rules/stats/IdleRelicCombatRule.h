#pragma once

namespace Morvane::Template {

/// The two idle-mode relic rules that depend on the running wave: damage stacks while the failed wave is replayed,
/// and the early phase of a boss fight.
class IdleRelicCombatRule final {
public:
    /// min(recorded failures, maxStack) while the predicted frame replays the wave that was failed, else 0. The
    /// idle season model that records failures is not kept yet, so no stack is active.
    int GetActiveRetryStack(int /*maxStack*/) const { return 0; }
    /// The predicted frame is in its boss phase for less than `durationSeconds` so far.
    bool IsBossEarlyPhase(float durationSeconds) const;
};

} // namespace Morvane::Template
