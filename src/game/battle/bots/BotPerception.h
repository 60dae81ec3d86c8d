#pragma once

#include "game/battle/bots/BotThreatTracker.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// One of the bot's heroes as the verified frame holds it.
struct HeroSnapshot {
    Lockstep::EntityHandle Entity;
    int HeroIndex = 0;
    Lockstep::FixedVector2 Position;
    /// World units; 0 when the hero has no attack.
    float AttackRange = 0.0f;
};

/// What the bot sees of the battle: rebuilt from the verified frame at the start of every decision tick, never
/// between ticks. Exact: the bot sees what the simulation holds. An elite is a boss or a bounty enemy.
class BotPerception final {
public:
    static constexpr int PvpLaneLifeCount = 4;

    explicit BotPerception(int botPlayerIndex)
        : _botPlayerIndex(botPlayerIndex)
        , _botHeroPlayerIndex(botPlayerIndex + 1)
    {
    }

    /// Reads the verified frame; without one the frame is reported not ready, the hero and enemy lists are emptied
    /// and the rest is kept.
    void Refresh();

    int BotPlayerIndex() const { return _botPlayerIndex; }
    int ActiveEnemyCount() const { return _activeEnemyCount; }
    int CurrentLife() const { return _currentLife; }
    int MaxLife() const { return _maxLife; }
    int CurrentShield() const { return _currentShield; }
    float ThreatLevel() const { return _threatLevel; }
    int CurrentWave() const { return _currentWave; }
    int CurrentStage() const { return _currentStage; }
    int HeroCount() const { return _heroCount; }
    /// A verified frame was read on the last refresh.
    bool IsFrameReady() const { return _isFrameReady; }
    /// The bot's PvP lane is out or the PvP match is over.
    bool IsLaneSettled() const { return _isLaneSettled; }
    Lockstep::Fixed CaptainAttackRange() const { return _captainAttackRange; }

    const std::vector<HeroSnapshot>& HeroSnapshots() const { return _heroSnapshots; }
    /// The bot's own living enemies.
    const std::vector<Lockstep::FixedVector2>& EnemyPositions() const { return _enemyPositions; }
    Lockstep::FixedVector2 FrontMostEnemyPosition() const { return _frontMostEnemyPos; }
    Lockstep::FixedVector2 EliteEnemyPosition() const { return _eliteEnemyPos; }
    Lockstep::FixedVector2 CrossLaneElitePosition() const { return _crossLaneElitePos; }
    /// The bot's lane path in world units, filled once.
    const std::vector<glm::vec2>& LanePath() const { return _lanePath; }

    /// 0..1: how far along its path the front-most own enemy is.
    float FrontMostProgress() const { return _frontMostProgress; }
    bool HasEliteEnemy() const { return _hasEliteEnemy; }
    float EliteEnemyProgress() const { return _eliteEnemyProgress; }
    bool HasCrossLaneElite() const { return _hasCrossLaneElite; }
    float CrossLaneEliteProgress() const { return _crossLaneEliteProgress; }
    bool HasGoalPosition() const { return _hasGoalPosition; }
    Lockstep::FixedVector2 GoalPosition() const { return _goalPosition; }

    /// These only grow: movement logic compares them with what it saw last.
    int WaveChangeSerial() const { return _waveChangeSerial; }
    int EliteAppearSerial() const { return _eliteAppearSerial; }
    int EliteClearSerial() const { return _eliteClearSerial; }
    /// Grows when a hero shows up that was not there before; heroes that only left do not count.
    int HeroRosterSerial() const { return _heroRosterSerial; }

    float ThreatWindowSeconds() const { return _threatTracker.WindowSeconds(); }
    void ThreatWindowSeconds(float seconds) { _threatTracker.WindowSeconds(seconds); }
    float LastLifeLostTime() const { return _threatTracker.LastLossTime(); }

    /// The mean of the own enemy positions (raw sums divided by the count); zero without enemies.
    Lockstep::FixedVector2 GetEnemyDensestPosition() const;

private:
    void ReadLives(const Lockstep::Frame& frame);
    void CollectEnemies(const Lockstep::Frame& frame);
    void ResolvePath(const Lockstep::Frame& frame, int frontWaypoint, int eliteWaypoint, int crossWaypoint);
    void CollectHeroes(const Lockstep::Frame& frame);
    void DetectMoveEvents();

    int _botPlayerIndex;
    int _botHeroPlayerIndex;
    int _activeEnemyCount = 0;
    int _currentLife = 0;
    int _maxLife = 0;
    int _currentShield = 0;
    float _threatLevel = 0.0f;
    int _currentWave = 0;
    int _currentStage = 0;
    int _heroCount = 0;
    bool _isFrameReady = false;
    bool _isLaneSettled = false;
    Lockstep::Fixed _captainAttackRange;
    std::vector<HeroSnapshot> _heroSnapshots;
    std::vector<Lockstep::FixedVector2> _enemyPositions;
    Lockstep::FixedVector2 _frontMostEnemyPos;
    Lockstep::FixedVector2 _eliteEnemyPos;
    Lockstep::FixedVector2 _crossLaneElitePos;
    BotThreatTracker _threatTracker;
    std::vector<glm::vec2> _lanePath;
    // Few heroes stand on a board: flat lists searched in place, swapped rather than reallocated.
    std::vector<Lockstep::EntityHandle> _prevHeroEntities;
    std::vector<Lockstep::EntityHandle> _currHeroEntities;
    bool _hasObserved = false;
    int _prevWave = 0;
    bool _prevHasSelfElite = false;
    bool _prevHasCrossElite = false;
    float _frontMostProgress = 0.0f;
    bool _hasEliteEnemy = false;
    float _eliteEnemyProgress = 0.0f;
    bool _hasCrossLaneElite = false;
    float _crossLaneEliteProgress = 0.0f;
    bool _hasGoalPosition = false;
    Lockstep::FixedVector2 _goalPosition;
    int _waveChangeSerial = 0;
    int _eliteAppearSerial = 0;
    int _eliteClearSerial = 0;
    int _heroRosterSerial = 0;
};

} // namespace Morvane::Template
