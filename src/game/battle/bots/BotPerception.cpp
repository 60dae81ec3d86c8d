/*
 * Turns the verified frame into the plain values the bot decides on. Refresh runs the steps in a
 * fixed order: lives, enemies with their path progress, heroes, threat, and finally the comparison
 * with the previous tick. CollectEnemies hands the furthest waypoints it met to ResolvePath, which
 * needs the path lengths to turn them into progress. DetectMoveEvents reads what the collectors
 * left behind and stores it as the next tick's baseline, so it has to run last and once per
 * refresh.
 */
#include "game/battle/bots/BotPerception.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

// Maps a waypoint index to its share of the path: waypoint 3 of 7 points gives 3 / 6 = 0.5, and
// the last one gives 1. The value -1, meaning no enemy was found, gives 0, as does a path under
// two points, which would otherwise divide by zero.
float Progress(int waypoint, int length)
{
    if (waypoint < 0 || length < 2)
        return 0.0f;
    return std::clamp(static_cast<float>(waypoint) / static_cast<float>(length - 1), 0.0f, 1.0f);
}

glm::vec2 ToWorld(Lockstep::FixedVector2 point)
{
    return { static_cast<float>(point.X.ToDouble()), static_cast<float>(point.Y.ToDouble()) };
}

bool Contains(const std::vector<Lockstep::EntityHandle>& list, Lockstep::EntityHandle entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

} // namespace

void BotPerception::Refresh()
{
    // Cleared before the frame is fetched, so the early return leaves the perception marked not
    // ready.
    _isFrameReady = false;
    _heroSnapshots.clear();
    _enemyPositions.clear();
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    _isFrameReady = true;
    _isLaneSettled = PvpMatchUtility::IsInputBlocked(*frame, _botPlayerIndex);
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    _currentWave = globals.CurrentWave;
    _currentStage = globals.CurrentStage;
    ReadLives(*frame);
    _activeEnemyCount = globals.ActiveEnemyCount;
    // With another configuration type the range keeps its earlier value.
    if (const auto* config = dynamic_cast<const RuntimeConfig*>(&frame->Config()))
        _captainAttackRange = config->CaptainAttackRange;
    CollectEnemies(*frame);
    CollectHeroes(*frame);
    _heroCount = static_cast<int>(_heroSnapshots.size());
    // The tracker is fed the lives ReadLives has just stored, so this has to follow that call.
    _threatLevel = _threatTracker.Update(_currentLife, _maxLife, BotContext::Now());
    DetectMoveEvents();
}

void BotPerception::ReadLives(const Lockstep::Frame& frame)
{
    const MatchGlobals& globals = frame.Globals<MatchGlobals>();
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    // The index is checked against the lane count before it is used on the per-lane arrays. A bot
    // outside that range reads the shared lives, as in the other modes.
    if (config && config->IsPvpMode && _botPlayerIndex >= 0 && _botPlayerIndex < PvpLaneLifeCount) {
        const auto lane = static_cast<size_t>(_botPlayerIndex);
        _currentLife = globals.PvpLaneLife[lane];
        _maxLife = globals.PvpLaneMaxLife[lane];
        _currentShield = globals.PvpLaneShield[lane];
        return;
    }
    _currentLife = globals.CurrentLife;
    _maxLife = globals.MaxLife;
    _currentShield = globals.CurrentShield;
}

void BotPerception::CollectEnemies(const Lockstep::Frame& frame)
{
    _frontMostEnemyPos = {};
    _eliteEnemyPos = {};
    _crossLaneElitePos = {};
    _hasEliteEnemy = false;
    _hasCrossLaneElite = false;
    // Starting at -1 lets an enemy still at waypoint 0 count as the furthest so far.
    int frontWaypoint = -1;
    int eliteWaypoint = -1;
    int crossWaypoint = -1;
    frame.ForEach<EnemyComponent>([&](Lockstep::EntityHandle entity, const EnemyComponent& enemy) {
        const auto* transform = frame.TryGet<Lockstep::Transform2D>(entity);
        if (!transform || enemy.State == static_cast<uint8_t>(EnemyState::Dead))
            return;
        const bool elite = static_cast<bool>(enemy.IsBoss) || frame.Has<BountyComponent>(entity);
        // Enemies carry the bot's zero-based index, unlike heroes and spell slots, which count
        // players from one.
        if (enemy.PlayerIndex == _botPlayerIndex) {
            _enemyPositions.push_back(transform->Position);
            // The strict comparison keeps the first enemy visited when several share the furthest
            // waypoint.
            if (enemy.CurrentWaypoint > frontWaypoint) {
                frontWaypoint = enemy.CurrentWaypoint;
                _frontMostEnemyPos = transform->Position;
            }
            if (elite && enemy.CurrentWaypoint > eliteWaypoint) {
                eliteWaypoint = enemy.CurrentWaypoint;
                _eliteEnemyPos = transform->Position;
                _hasEliteEnemy = true;
            }
        } else if (elite && enemy.CurrentWaypoint > crossWaypoint) {
            // Enemies of other players matter only when elite. They are left out of the position
            // list and so do not affect the mean position.
            crossWaypoint = enemy.CurrentWaypoint;
            _crossLaneElitePos = transform->Position;
            _hasCrossLaneElite = true;
        }
    });
    ResolvePath(frame, frontWaypoint, eliteWaypoint, crossWaypoint);
}

void BotPerception::ResolvePath(const Lockstep::Frame& frame, int frontWaypoint, int eliteWaypoint, int crossWaypoint)
{
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    _hasGoalPosition = false;
    // Without the configuration there is no goal, and the three progress values stay as they were
    // on the last refresh.
    if (!config)
        return;
    int ownLength = 0;
    int otherLength = 0;
    if (config->IsPvpMode) {
        const int n = config->PvpWaypointCount;
        const auto& points = config->PvpLaneWaypoints;
        if (!points.empty() && n > 0 && _botPlayerIndex >= 0 && _botPlayerIndex < config->PvpLaneCount) {
            // All lanes lie one after another in a single list. Lane 1 with 5 waypoints covers
            // entries 5 to 9, so the list needs at least 10 points before the goal and path can be
            // read.
            const size_t first = static_cast<size_t>(_botPlayerIndex) * static_cast<size_t>(n);
            const size_t last = first + static_cast<size_t>(n) - 1;
            _hasGoalPosition = last < points.size();
            if (_hasGoalPosition) {
                _goalPosition = points[last];
                // Filled only while empty, so the path found first is kept for the life of this
                // object even though the goal is read again on each refresh.
                if (_lanePath.empty())
                    for (size_t i = first; i <= last; ++i)
                        _lanePath.push_back(ToWorld(points[i]));
            }
        }
        ownLength = otherLength = n;
    } else {
        // A slot's enemies walk the other area's path.
        const auto& own = _botPlayerIndex == 0 ? config->PathAreaB : config->PathAreaA;
        const auto& other = _botPlayerIndex == 0 ? config->PathAreaA : config->PathAreaB;
        _hasGoalPosition = !own.empty();
        if (_hasGoalPosition) {
            _goalPosition = own.back();
            if (_lanePath.empty())
                for (const Lockstep::FixedVector2& point : own)
                    _lanePath.push_back(ToWorld(point));
        }
        ownLength = static_cast<int>(own.size());
        otherLength = static_cast<int>(other.size());
    }
    // The bot's own enemies are measured against its own path and the cross-lane elite against the
    // other one, since the two areas may differ in length.
    _frontMostProgress = Progress(frontWaypoint, ownLength);
    _eliteEnemyProgress = Progress(eliteWaypoint, ownLength);
    _crossLaneEliteProgress = Progress(crossWaypoint, otherLength);
}

void BotPerception::CollectHeroes(const Lockstep::Frame& frame)
{
    _currHeroEntities.clear();
    frame.ForEach<HeroComponent>([&](Lockstep::EntityHandle entity, const HeroComponent& hero) {
        const auto* transform = frame.TryGet<Lockstep::Transform2D>(entity);
        // Heroes without a transform are skipped too, so the hero count covers only those with a
        // position.
        if (!transform || hero.PlayerIndex != _botHeroPlayerIndex)
            return;
        const auto* attack = frame.TryGet<HeroAttackComponent>(entity);
        // Dividing by 65536 undoes the 16 fractional bits but keeps the fraction: 98304 becomes
        // 1.5.
        const float range = attack ? static_cast<float>(attack->AttackRange.Raw) / 65536.0f : 0.0f;
        _heroSnapshots.push_back({ entity, hero.HeroIndex, transform->Position, range });
        _currHeroEntities.push_back(entity);
    });
}

void BotPerception::DetectMoveEvents()
{
    // Presence is compared, not identity. If one elite replaces another in the same lane between
    // two refreshes, neither serial moves.
    const bool appeared = (_hasEliteEnemy && !_prevHasSelfElite) || (_hasCrossLaneElite && !_prevHasCrossElite);
    const bool cleared = (!_hasEliteEnemy && _prevHasSelfElite) || (!_hasCrossLaneElite && _prevHasCrossElite);
    const bool rosterChanged = std::any_of(_currHeroEntities.begin(), _currHeroEntities.end(),
        [this](Lockstep::EntityHandle entity) { return !Contains(_prevHeroEntities, entity); });
    // The first observation only sets the baseline. Otherwise the heroes already standing would
    // count as a roster change.
    if (_hasObserved) {
        if (_currentWave != _prevWave)
            ++_waveChangeSerial;
        if (appeared)
            ++_eliteAppearSerial;
        if (cleared)
            ++_eliteClearSerial;
        if (rosterChanged)
            ++_heroRosterSerial;
    }
    _prevWave = _currentWave;
    _prevHasSelfElite = _hasEliteEnemy;
    _prevHasCrossElite = _hasCrossLaneElite;
    // After the swap the current list holds outdated entries, which CollectHeroes clears before it
    // fills the list again.
    std::swap(_prevHeroEntities, _currHeroEntities);
    _hasObserved = true;
}

Lockstep::FixedVector2 BotPerception::GetEnemyDensestPosition() const
{
    if (_enemyPositions.empty())
        return {};
    // Summing in 64-bit integers and dividing once avoids floating point; the division drops the
    // remainder. Raw values 65536 and 196608 give 131072, the midpoint 2.0 of 1.0 and 3.0.
    int64_t x = 0;
    int64_t y = 0;
    for (const Lockstep::FixedVector2& position : _enemyPositions) {
        x += position.X.Raw;
        y += position.Y.Raw;
    }
    const auto count = static_cast<int64_t>(_enemyPositions.size());
    return { Lockstep::Fixed::FromRaw(x / count), Lockstep::Fixed::FromRaw(y / count) };
}

} // namespace Morvane::Template
