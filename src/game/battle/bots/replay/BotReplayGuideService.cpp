/*
 * Drives a script from start to end on the bot's tick. One of the start methods fills the script
 * and sets the state; TickReplay then peeks at the due head, has the executor carry it out and
 * consumes it. Bounty entries take another path: the tick stops at them, ShouldAllowDuringReplay
 * lets the matching decision run, and NotifyExecuted consumes the entry. When no entries are left
 * the state becomes Done and gameplay is no longer blocked.
 */
#include "game/battle/bots/replay/BotReplayGuideService.h"

#include "engine/base/Rounding.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotLog.h"
#include "game/battle/bots/decisions/BountySummonDecision.h"
#include "game/battle/bots/decisions/EmoteDecision.h"
#include "game/battle/bots/decisions/MembershipDecision.h"

#include <fmt/format.h>

namespace Morvane::Template {

BotReplayGuideService::BotReplayGuideService(Engine::Ref<IBattleGameClock> gameClock)
    : _gameClock(std::move(gameClock))
{
}

float BotReplayGuideService::Elapsed() const
{
    // Without a clock, time stands at 0.
    return _gameClock ? _gameClock->ElapsedGameSec() : 0.0f;
}

void BotReplayGuideService::StartReplay(const CX::StageGetBotScriptResponse& data)
{
    StartReplay(data.commands, fmt::format("stage wave={} clear={}", data.current_wave, data.is_clear));
}

void BotReplayGuideService::StartReplay(
    const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands, std::string sourceInfo)
{
    _script.emplace(commands);
    _sourceInfo = std::move(sourceInfo);
    _state = EBotReplayState::Replaying;
    BotLog::Info(fmt::format("[Replay] Started ({}) entries={}", _sourceInfo, _script->TotalCount()));
}

void BotReplayGuideService::ResumeReplay(
    const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands, int currentWave, std::string sourceInfo)
{
    _script.emplace(commands);
    _sourceInfo = std::move(sourceInfo);
    const int skipped = _script->SkipPassed(currentWave, Elapsed());
    // Skipping can use up the whole script; going straight to Done then keeps the bot from being
    // blocked with nothing to play.
    _state = _script->IsExhausted() ? EBotReplayState::Done : EBotReplayState::Replaying;
    BotLog::Info(
        fmt::format("[Replay] Resumed ({}) skipped={} left={}", _sourceInfo, skipped, _script->RemainingCount()));
}

void BotReplayGuideService::BeginSlotReplay(const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands,
    bool isFirstOnThisClient, int currentWave, std::string sourceInfo)
{
    // Both conditions are needed: a first start in wave 3 resumes, and so does a second start in
    // wave 1, so that passed entries aren't played again.
    if (currentWave <= MatchStartWave && isFirstOnThisClient)
        StartReplay(commands, std::move(sourceInfo));
    else
        ResumeReplay(commands, currentWave, std::move(sourceInfo));
}

void BotReplayGuideService::Heartbeat(float elapsed)
{
    // The last time starts at the lowest float, so the first tick logs at once; after that at
    // least 5 seconds lie between two lines.
    if (elapsed - _lastHeartbeatSec < HeartbeatSeconds)
        return;
    _lastHeartbeatSec = elapsed;
    if (const auto head = _script->TryPeekHead())
        BotLog::Info(
            fmt::format("[Replay] head type={} t={} wave={} v=({},{},{},{})", static_cast<int>(head->ActionType),
                Engine::TruncateToInt(head->TimeSec), head->Wave, head->V0, head->V1, head->V2, head->V3));
}

void BotReplayGuideService::TickReplay(BotContext& context)
{
    if (_state != EBotReplayState::Replaying || !_script)
        return;
    const float elapsed = Elapsed();
    const int currentWave = context.Perception.CurrentWave();
    Heartbeat(elapsed);
    // Only executed entries count towards the limit. With six entries due, four run in this tick
    // and the other two are left for the next.
    for (int consumed = 0; consumed < MaxEntriesPerTick;) {
        const auto entry = _script->TryPeekDue(currentWave, elapsed);
        if (!entry)
            break;
        if (entry->ActionType == EBattleActionType::HeroInteraction) {
            if (context.InteractionCache->IsReady()) {
                // The cache is ready, so a later wait gets its full time again.
                _interactionDeferSince = -1.0f;
            } else {
                // The wait is timed from the first deferral, not from each tick: if it began at 42
                // s, interactions are held up to and including 52 s and run on the first tick
                // after that.
                if (_interactionDeferSince < 0.0f)
                    _interactionDeferSince = elapsed;
                if (elapsed - _interactionDeferSince <= MaxCacheWaitSec) {
                    _script->DeferHead();
                    break;
                }
                // Given up waiting: later interactions go at once until another entry ends the deferral.
                if (!_deferAbandonLogged) {
                    _deferAbandonLogged = true;
                    BotLog::Warning("[Replay] The interaction cache took too long - running as it stands");
                }
            }
        } else if (IsGatedAction(entry->ActionType)) {
            // The head stays in place, so entries behind a bounty summon don't overtake it.
            break; // waits for the bot's bounty decision, or goes stale
        } else {
            // An entry of another kind ends the wait; the next interaction that finds the cache
            // unready starts counting from its own time.
            _interactionDeferSince = -1.0f;
        }
        // On false the head isn't consumed, so the same entry is tried again on the next tick and
        // the recorded order holds.
        if (!_executor.Execute(context, *entry))
            break;
        _script->ConsumeHead();
        ++consumed;
    }
    // Runs after the loop however it ended, so summoned heroes still reach their cells while the
    // head entry waits.
    _executor.TickPending(context);
    if (_script->IsExhausted()) {
        _state = EBotReplayState::Done;
        BotLog::Info(fmt::format("[Replay] Finished ({})", _sourceInfo));
    }
}

std::optional<EBattleActionType> BotReplayGuideService::TryMapGatedDecision(const IBotDecision& decision)
{
    // The PvP bounty decision is another class, so it stays blocked during a replay.
    if (dynamic_cast<const BountySummonDecision*>(&decision))
        return EBattleActionType::BountySummon;
    return std::nullopt;
}

bool BotReplayGuideService::ShouldAllowDuringReplay(const IBotDecision& decision, int currentWave)
{
    if (dynamic_cast<const EmoteDecision*>(&decision) || dynamic_cast<const MembershipDecision*>(&decision))
        return true;
    if (_state != EBotReplayState::Replaying || !_script)
        return false;
    const auto gated = TryMapGatedDecision(decision);
    if (!gated)
        return false;
    // The bounty decision may run only while a bounty entry is at the head and due, so the bot
    // summons none of its own accord.
    const auto due = _script->TryPeekDue(currentWave, Elapsed());
    return due && due->ActionType == *gated;
}

void BotReplayGuideService::NotifyExecuted(const IBotDecision& decision)
{
    // The head's type isn't checked here: call this right after a decision that
    // ShouldAllowDuringReplay let through, before another tick can change the head.
    if (_state == EBotReplayState::Replaying && _script && TryMapGatedDecision(decision))
        _script->ConsumeHead();
}

void BotReplayGuideService::SetInteractionDecision(HeroInteractionDecision* decision)
{
    _executor.SetInteractionDecision(decision);
}

} // namespace Morvane::Template
