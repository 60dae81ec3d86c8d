/*
 * Decides when a bot's captain and heroes may move, from events and clocks it keeps between calls.
 * Sync and ObserveCrisis turn changes in the battle into pending events, the CanMove queries weigh
 * those events against dwell times and per-wave limits, and the Record methods spend what a move
 * used up. A caller therefore feeds in the perception first, asks next, and reports the outcome
 * afterwards, since the queries change nothing themselves. An event that pulled the captain away
 * leaves a mark, which becomes a pending return once an elite clears, a leak ends or a crisis
 * ends.
 */
#include "game/battle/bots/strategy/BotMoveGovernor.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotPerception.h"
#include "game/battle/bots/config/MoveCaptainDecisionParameters.h"
#include "game/battle/bots/config/MoveHeroDecisionParameters.h"
#include "game/battle/bots/decisions/BotHeroKey.h"

#include <algorithm>

namespace Morvane::Template {

BotMoveGovernor::BotMoveGovernor(std::shared_ptr<const MoveCaptainDecisionParameters> captainParams,
    std::shared_ptr<const MoveHeroDecisionParameters> heroParams)
    : _captainParams(std::move(captainParams))
    , _heroParams(std::move(heroParams))
{
}

float BotMoveGovernor::Now()
{
    return BotContext::Now();
}

void BotMoveGovernor::Sync(const BotPerception& perception)
{
    // Serials are compared for difference only, so several changes between two looks count as one.
    if (perception.WaveChangeSerial() != _seenWave) {
        _seenWave = perception.WaveChangeSerial();
        _captainHomeMovesThisWave = 0;
        _heroMovesThisWave = 0;
        // With the map empty, no hero is held by a dwell from the previous wave.
        _heroLastMoveTime.clear();
        _interceptUsed = false;
        OpenHeroWindow();
    }
    if (perception.HeroRosterSerial() != _seenRoster) {
        _seenRoster = perception.HeroRosterSerial();
        OpenHeroWindow();
    }
    if (perception.EliteAppearSerial() != _seenEliteAppear) {
        _seenEliteAppear = perception.EliteAppearSerial();
        _eliteSortiePending = true;
    }
    // Runs after the appear check: an elite that came and went between two looks leaves no sortie
    // pending.
    if (perception.EliteClearSerial() != _seenEliteClear) {
        _seenEliteClear = perception.EliteClearSerial();
        _eliteSortiePending = false;
        ReserveReturnIfDisplaced();
    }
    SyncLeakPhase(perception);
}

void BotMoveGovernor::SyncLeakPhase(const BotPerception& perception)
{
    if (!_captainParams)
        return;
    const float threshold = _captainParams->NearGoalProgressThreshold();
    // The gap between entry and exit stops flicker at the threshold: with 0.8, a leak starts at
    // 0.8 and ends only below 0.7.
    if (perception.FrontMostProgress() >= threshold) {
        _wasLeaking = true;
    } else if (_wasLeaking && perception.FrontMostProgress() < threshold - LeakExitMargin) {
        _wasLeaking = false;
        ReserveReturnIfDisplaced();
    }
}

void BotMoveGovernor::ObserveCrisis(bool isCrisis)
{
    if (_wasCrisis && !isCrisis) {
        ReserveReturnIfDisplaced();
        _crisisMoveUsed = false;
    }
    _wasCrisis = isCrisis;
}

void BotMoveGovernor::OpenHeroWindow()
{
    // Taking the later end means a reopened window can extend the current one but not shorten it.
    if (_heroParams)
        _heroWindowEndTime = std::max(_heroWindowEndTime, Now() + _heroParams->PlanWindowSeconds());
}

void BotMoveGovernor::ReserveReturnIfDisplaced()
{
    if (_displacedByEvent)
        _returnPending = true;
}

bool BotMoveGovernor::IsCaptainRestrained() const
{
    return _captainParams && _captainParams->UseMoveRestraint();
}

bool BotMoveGovernor::CanMoveCaptain(EBotMoveReason reason) const
{
    // Once the crisis move is spent, the captain stays put for every reason until ObserveCrisis
    // sees the crisis end.
    if (_wasCrisis && _crisisMoveUsed)
        return false;
    if (!_captainParams)
        return false;
    const float elapsed = Now() - _captainLastMoveTime;
    const float dwell = _captainParams->DwellSeconds();
    // Event moves wait at least half a dwell: with a dwell of 8 and a cooldown of 3, the captain
    // is free after 4 seconds.
    const bool urgent = elapsed >= std::max(_captainParams->UrgentMoveCooldown(), dwell * 0.5f);
    switch (reason) {
    case EBotMoveReason::Home:
        return elapsed >= dwell && _captainHomeMovesThisWave < _captainParams->MovesPerWave();
    case EBotMoveReason::Return:
        return urgent && _returnPending;
    case EBotMoveReason::Intercept:
        return urgent && !_interceptUsed;
    case EBotMoveReason::Elite:
        return urgent && _eliteSortiePending;
    case EBotMoveReason::Crisis:
        return elapsed >= dwell * 0.5f && !_crisisMoveUsed;
    }
    return false;
}

void BotMoveGovernor::RecordCaptainMove(EBotMoveReason reason)
{
    _captainLastMoveTime = Now();
    if (reason == EBotMoveReason::Home) {
        _displacedByEvent = false;
        ++_captainHomeMovesThisWave;
        return;
    }
    // A return settles the displacement, so a later event's end reserves no second one; other
    // event moves set it.
    _displacedByEvent = reason != EBotMoveReason::Return;
    ConsumeCaptainEvent(reason);
}

void BotMoveGovernor::RecordCaptainMoveFailed(EBotMoveReason reason)
{
    if (reason == EBotMoveReason::Home) {
        // Retry a failed home move soon rather than after a whole dwell.
        const float dwell = _captainParams ? _captainParams->DwellSeconds() : 0.0f;
        // Backdates the last move: at time 100 with a dwell of 10 it becomes 92, so home opens
        // again at 102. The max keeps a later recorded time from being pulled back.
        _captainLastMoveTime = std::max(_captainLastMoveTime, Now() - dwell + FailedMoveRetrySeconds);
        return;
    }
    ConsumeCaptainEvent(reason);
}

void BotMoveGovernor::ConsumeCaptainEvent(EBotMoveReason reason)
{
    switch (reason) {
    case EBotMoveReason::Return:
        _returnPending = false;
        break;
    case EBotMoveReason::Intercept:
        _interceptUsed = true;
        break;
    case EBotMoveReason::Elite:
        _eliteSortiePending = false;
        break;
    case EBotMoveReason::Crisis:
        _crisisMoveUsed = true;
        break;
    case EBotMoveReason::Home:
        break;
    }
}

bool BotMoveGovernor::IsCaptainHeldByEnemy(bool enemyInRange)
{
    if (enemyInRange)
        _lastEnemyInRangeTime = Now();
    const float grace = _captainParams ? _captainParams->OutOfRangeGraceSeconds() : 0.0f;
    return Now() - _lastEnemyInRangeTime < grace;
}

bool BotMoveGovernor::CanMoveHeroes() const
{
    return _heroParams && Now() <= _heroWindowEndTime && _heroMovesThisWave < _heroParams->MovesPerWave();
}

void BotMoveGovernor::RecordHeroMove(Lockstep::EntityHandle hero, Lockstep::EntityHandle partner, bool hasPartner)
{
    // Both heroes of a swap start their dwell at the same time, yet the swap costs one move of the
    // wave's budget.
    const float now = Now();
    _heroLastMoveTime[BotEntityOrder(hero)] = now;
    if (hasPartner)
        _heroLastMoveTime[BotEntityOrder(partner)] = now;
    ++_heroMovesThisWave;
}

bool BotMoveGovernor::IsHeroDwellOver(Lockstep::EntityHandle hero) const
{
    const auto found = _heroLastMoveTime.find(BotEntityOrder(hero));
    if (found == _heroLastMoveTime.end())
        return true;
    return !_heroParams || Now() - found->second >= _heroParams->DwellSeconds();
}

} // namespace Morvane::Template
