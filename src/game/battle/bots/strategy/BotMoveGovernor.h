#pragma once

#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Morvane::Template {

class BotPerception;
class MoveCaptainDecisionParameters;
class MoveHeroDecisionParameters;

/// Why the captain moves.
enum class EBotMoveReason { Home = 0, Return = 1, Intercept = 2, Elite = 3, Crisis = 4 };

/// A bot's movement budget and memory, shared by hero moves, captain moves and the crisis response: dwell times,
/// per-wave limits, hero plan windows, and the events for which the captain may leave its home cell. Either
/// parameter set may be missing; the steps that need it then do nothing.
class BotMoveGovernor final {
public:
    static constexpr float NeverTime = -999.0f;
    static constexpr float LeakExitMargin = 0.1f;
    static constexpr float FailedMoveRetrySeconds = 2.0f;

    BotMoveGovernor(std::shared_ptr<const MoveCaptainDecisionParameters> captainParams,
        std::shared_ptr<const MoveHeroDecisionParameters> heroParams);

    /// Takes in what changed since the last look: a new wave, a new hero, an elite coming or going, a leak.
    void Sync(const BotPerception& perception);
    void SyncLeakPhase(const BotPerception& perception);
    /// At a crisis's end a displaced captain owes a return, and the one crisis move is armed again.
    void ObserveCrisis(bool isCrisis);
    void OpenHeroWindow();
    void ReserveReturnIfDisplaced();

    bool IsCaptainRestrained() const;
    bool CanMoveCaptain(EBotMoveReason reason) const;
    void RecordCaptainMove(EBotMoveReason reason);
    void RecordCaptainMoveFailed(EBotMoveReason reason);
    /// The event is settled without a move.
    void ConsumeCaptainEvent(EBotMoveReason reason);
    /// An enemy is in the captain's range now, or was less than the grace time ago.
    bool IsCaptainHeldByEnemy(bool enemyInRange);

    bool CanMoveHeroes() const;
    void RecordHeroMove(Lockstep::EntityHandle hero, Lockstep::EntityHandle partner, bool hasPartner);
    bool IsHeroDwellOver(Lockstep::EntityHandle hero) const;

    bool IsReturnPending() const { return _returnPending; }

private:
    static float Now();

    std::shared_ptr<const MoveCaptainDecisionParameters> _captainParams;
    std::shared_ptr<const MoveHeroDecisionParameters> _heroParams;
    int _seenWave = 0;
    int _seenEliteAppear = 0;
    int _seenEliteClear = 0;
    int _seenRoster = 0;
    float _captainLastMoveTime = NeverTime;
    int _captainHomeMovesThisWave = 0;
    bool _returnPending = false;
    bool _displacedByEvent = false;
    bool _eliteSortiePending = false;
    bool _interceptUsed = false;
    bool _wasLeaking = false;
    bool _crisisMoveUsed = false;
    bool _wasCrisis = false;
    float _lastEnemyInRangeTime = NeverTime;
    std::map<int64_t, float> _heroLastMoveTime;
    float _heroWindowEndTime = NeverTime;
    int _heroMovesThisWave = 0;
};

} // namespace Morvane::Template
