#pragma once

#include "engine/base/Event.h"
#include "game/battle/bots/BotLedgerSync.h"
#include "game/battle/bots/IBotDecision.h"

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
/// date and walks the ordered decisions, executing at most two.
class BotTickLoop final {
public:
    Engine::Event<IBotDecision*> DecisionExecuted;

    BotTickLoop(BotContext& context, const std::vector<std::unique_ptr<IBotDecision>>& decisions,
        BotLedgerSync ledgerSync, int botPlayerIndex);

    /// Once per frame.
    void Advance();
    BotTickResult TickDecisions();

    IBotDecision* LastExecutedDecision() const { return _lastExecutedDecision; }
    bool IsStopped() const { return _isStopped; }
    std::string ModeLabel() const { return "일반봇"; }

private:
    bool IsSkippedInStartupBurst(const IBotDecision& decision) const;

    BotContext& _context;
    const std::vector<std::unique_ptr<IBotDecision>>& _decisions;
    BotLedgerSync _ledgerSync;
    int _botPlayerIndex;
    float _decisionTimer = 0.0f;
    float _lastTime;
    IBotDecision* _lastExecutedDecision = nullptr;
    bool _isStopped = false;
};

} // namespace Morvane::Template
