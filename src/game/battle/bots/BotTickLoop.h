#pragma once

#include "engine/base/Event.h"
#include "game/battle/bots/BotLedgerSync.h"
#include "game/battle/bots/decisions/IBotDecision.h"
#include "game/battle/bots/humanize/BotActionRhythm.h"
#include "game/battle/bots/replay/BotReplayGuideBinder.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class BotContext;

/// What one decision tick did.
struct BotTickResult {
    int ExecutedCount = 0;
    IBotDecision* FirstExecuted = nullptr;
    bool ReplayBlocking = false;
};

/// Decides each frame whether a decision tick is due and runs it: reads the verified frame, brings the ledger up to
/// date and walks the ordered decisions, executing the first one or two that pass. The pace is the profile's fixed
/// interval, or its rhythm when it has one.
class BotTickLoop final {
public:
    Engine::Event<IBotDecision*> DecisionExecuted;

    /// The rhythm may be null.
    BotTickLoop(BotContext& context, const std::vector<std::unique_ptr<IBotDecision>>& decisions,
        BotLedgerSync ledgerSync, int botPlayerIndex, std::unique_ptr<BotActionRhythm> rhythm);

    /// The bot plays its slot's recorded script, if it has one, before deciding on its own.
    void SetReplayBinder(std::unique_ptr<BotReplayGuideBinder> binder) { _replayBinder = std::move(binder); }

    /// Once per frame.
    void Advance();
    BotTickResult TickDecisions();

    IBotDecision* LastExecutedDecision() const { return _lastExecutedDecision; }
    /// The lane is settled: the loop never ticks again.
    bool IsStopped() const { return _isStopped; }
    /// For the debug inspector.
    std::string ModeLabel() const;

private:
    bool IsSkippedInStartupBurst(const IBotDecision& decision) const;
    void ResolveReplayGuide();

    BotContext& _context;
    const std::vector<std::unique_ptr<IBotDecision>>& _decisions;
    BotLedgerSync _ledgerSync;
    int _botPlayerIndex;
    std::unique_ptr<BotActionRhythm> _rhythm;
    float _decisionTimer = 0.0f;
    float _lastTime;
    float _nextTickTime;
    std::unique_ptr<BotReplayGuideBinder> _replayBinder;
    BotReplayGuideBinder::Resolved _replayGuide;
    bool _replayGuideResolved = false;
    IBotDecision* _lastExecutedDecision = nullptr;
    bool _isStopped = false;
};

} // namespace Morvane::Template
