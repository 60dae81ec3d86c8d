/*
 * Paces the bot and runs its decision ticks. Advance waits for either the rhythm's next time or
 * the accumulated interval, then calls TickDecisions, which refreshes perception, syncs the ledger
 * from the simulation and only then walks the decisions in list order, so that they judge current
 * data. A replay guide, resolved once, can restrict which decisions may run. The random draws
 * share the context's generator, so adding, removing or reordering one shifts the later ones.
 */
#include "game/battle/bots/BotTickLoop.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"
#include "game/battle/bots/decisions/MergeSpellDecision.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/bots/replay/BotReplayGuideService.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"

namespace Morvane::Template {

// The context and the decision list are held by reference and must outlive the loop. With
// _nextTickTime set to the current time, a loop with a rhythm ticks on its first Advance.
BotTickLoop::BotTickLoop(BotContext& context, const std::vector<std::unique_ptr<IBotDecision>>& decisions,
    BotLedgerSync ledgerSync, int botPlayerIndex, std::unique_ptr<BotActionRhythm> rhythm)
    : _context(context)
    , _decisions(decisions)
    , _ledgerSync(std::move(ledgerSync))
    , _botPlayerIndex(botPlayerIndex)
    , _rhythm(std::move(rhythm))
    , _lastTime(BotContext::Now())
    , _nextTickTime(_lastTime)
{
}

void BotTickLoop::Advance()
{
    const float now = BotContext::Now();
    if (_rhythm) {
        if (now < _nextTickTime)
            return;
        const BotTickResult result = TickDecisions();
        // The delay is chosen after the tick because it depends on the result. A tick that ended
        // early still schedules the next one.
        _nextTickTime = now + _rhythm->NextDelay(_context, result);
        return;
    }
    // A clock that stands still or runs backwards adds nothing to the timer.
    if (now - _lastTime > 0.0f)
        _decisionTimer += now - _lastTime;
    _lastTime = now;
    if (_decisionTimer < _context.Profile.DecisionInterval() * _context.Intelligence.DecisionIntervalMultiplier)
        return;
    // The excess is dropped rather than carried over: with an interval of 0.5, a timer at 0.7
    // restarts from 0, so a long frame causes one tick and no catch-up.
    _decisionTimer = 0.0f;
    TickDecisions();
}

// The guide's state is checked before the takeover flag, so a replaying or finished guide decides
// the label even on a taken-over slot. A guide in another state falls through to the ordinary
// labels.
std::string BotTickLoop::ModeLabel() const
{
    if (!_replayGuideResolved)
        return "판정 전";
    if (const auto& guide = _replayGuide.Guide) {
        if (guide->State() == EBotReplayState::Replaying)
            return "액션봇 재현 중";
        if (guide->State() == EBotReplayState::Done)
            return "액션봇 재현 종료 → 일반봇";
    }
    if (_context.RestrictSummonPoolToPreferred)
        return "인계봇 (일반봇 판단)";
    return "일반봇";
}

// During the burst summons pass, and merges pass only while the board is at its spell limit; the
// rest is skipped.
bool BotTickLoop::IsSkippedInStartupBurst(const IBotDecision& decision) const
{
    if (dynamic_cast<const SummonSpellDecision*>(&decision))
        return false;
    // A full board with a merge candidate would otherwise idle for good: the summon does not sell while a merge
    // could free space.
    return !(dynamic_cast<const MergeSpellDecision*>(&decision) && BotSpellSummonHelper::IsAtMaxSpellCount(_context));
}

BotTickResult BotTickLoop::TickDecisions()
{
    _context.Perception.Refresh();
    // Without a frame there is nothing to sync or judge, so the tick ends with an empty result and
    // the ledger untouched.
    if (!_context.Perception.IsFrameReady())
        return {};
    _ledgerSync.SyncFromSim(_context.Inventory);
    if (_context.Missions)
        _context.Missions->Tick();
    if (_context.Perception.IsLaneSettled()) {
        _isStopped = true;
        return {};
    }
    if (!_replayGuideResolved)
        ResolveReplayGuide();

    BotTickResult result;
    const Engine::Ref<IBotReplayGuide> guide = _replayGuide.Guide;
    // Read once before the guide ticks, so the whole tick keeps one answer even if TickReplay
    // changes the guide's state.
    result.ReplayBlocking = guide && guide->IsBlockingGameplay();
    if (result.ReplayBlocking)
        guide->TickReplay(_context);
    if (!_rhythm) {
        // With a rhythm the suboptimal chance cuts bursts short instead.
        const float chance = _context.Profile.SuboptimalChance() * _context.Intelligence.SuboptimalChanceMultiplier;
        // A hit gives up this tick's decisions, but the replay guide has already advanced. A
        // chance of 0 or less makes no draw.
        if (chance > 0.0f && _context.Random.Uniform() < chance)
            return result;
    }

    for (const std::unique_ptr<IBotDecision>& decision : _decisions) {
        if (_context.IsInStartupSpellBurst() && IsSkippedInStartupBurst(*decision))
            continue;
        bool forced = false;
        if (_context.CoopStrategy) {
            if (_context.CoopStrategy->BlocksDecision(_context, decision.get()))
                continue;
            // Being forced skips only the intelligence gate below; the replay filter and
            // CanExecute still apply.
            forced = _context.CoopStrategy->IsForced(_context, decision.get());
        }
        // Range gives 0 to 99, so a GatePassPercent of 70 lets 0 to 69 through, 100 passes each
        // time and 0 never.
        if (decision->IntelligenceGated() && !forced
            && _context.Random.Range(0, 100) >= _context.Intelligence.GatePassPercent)
            continue;
        // Guide is not null here, because ReplayBlocking is true only with a guide.
        if (result.ReplayBlocking && !guide->ShouldAllowDuringReplay(*decision, _context.Perception.CurrentWave()))
            continue;
        if (!decision->CanExecute(_context))
            continue;
        decision->Execute(_context);
        _lastExecutedDecision = decision.get();
        DecisionExecuted.Raise(decision.get());
        if (result.ReplayBlocking && guide)
            guide->NotifyExecuted(*decision);
        // Only the first execution sets FirstExecuted; a second one just raises the count.
        if (++result.ExecutedCount == 1)
            result.FirstExecuted = decision.get();
        if (result.ExecutedCount >= 2)
            break;
        // Drawn only after the first execution. A failed draw ends the tick, while a passed one
        // continues with the decisions further down the list, so the same entry does not run twice
        // in a tick.
        if (!(_context.Random.Uniform() < _context.Intelligence.ExtraDecisionChance))
            break;
    }
    return result;
}

void BotTickLoop::ResolveReplayGuide()
{
    // Set even without a binder, so the lookup happens once; a binder supplied after this point is
    // not asked.
    _replayGuideResolved = true;
    if (_replayBinder)
        _replayGuide = _replayBinder->Resolve(_context, _decisions);
}

} // namespace Morvane::Template
