/*
 * Keeps the views of the simulation's enemies in step with its events. Spawn events and snapshot
 * restores both go through SpawnEnemyViewAsync, which waits for a pooled view and a frame, then
 * sets the view up and records it. `_spawningEntities` and `_pendingDeaths` bridge that wait, so
 * that an enemy that dies early is handed back instead of shown. Deaths, removals and the periodic
 * orphan pass take views out through Forget, while Clear drops everything and raises `_clearCount`
 * to stop spawns still waiting. In frames without a new tick, pooled copies are made ahead for the
 * coming waves.
 */
#include "game/battle/units/enemies/EnemyManager.h"

#include "engine/base/Rounding.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/pentagram/PentagramSpaceController.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/EntityViewPresence.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyData.h"
#include "game/battle/units/enemies/EnemyInfo.h"
#include "game/battle/units/enemies/EnemySkillInjector.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/battle/units/enemies/skills/EnemySkillHandler.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/IFactory.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabSpritePreloader.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/SetEnemyMovementTypeCommand.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/EnemySkillComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/PentagramShamanComponent.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <cstdlib>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyManager);

namespace {
// Simulation coordinates are fixed point with 16 fraction bits: a raw 98304 becomes 1.5.
constexpr float RawToFloat = 1.0f / 65536.0f;
// Enemies in this state get no view when views are rebuilt from a frame.
constexpr uint8_t DeadState = 4;

bool IsUniqueWave(const Lockstep::Frame& frame)
{
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    if (!config)
        return false;
    // Waves count from 1, rows from 0: wave 3 reads row 2. A wave of 0 gives -1, and that or a
    // wave past the last row counts as not unique.
    const int32_t index = Globals(frame).CurrentWave - 1;
    return index >= 0 && size_t(index) < config->WaveSpawnConfigs.size()
        && config->WaveSpawnConfigs[size_t(index)].IsUnique;
}

// These enemies are exempt from the rule that a unique wave is shown for player 0 only.
bool IsIndividualSpawn(const Lockstep::Frame& frame, Lockstep::EntityHandle entity)
{
    return frame.Has<BountyComponent>(entity) || frame.Has<PentagramShamanComponent>(entity);
}

bool HasLocalPlayer(const Lockstep::Runner& game)
{
    // A negative entry does not count as a player; a game without a local one sends no movement
    // command.
    return std::ranges::any_of(game.LocalPlayers(), [](int32_t player) { return player >= 0; });
}

// Empty when the service or the table is missing, so callers test the result before reading rows.
template <typename T> std::shared_ptr<T> Table()
{
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return specs ? specs->GetSpecData<T>() : nullptr;
}

/// Holds the factory for as long as its template loads.
Engine::Task<> MakeAheadAsync(std::shared_ptr<IFactory<IEnemy>> factory, std::string key, int count)
{
    co_await factory->MakeAheadAsync(std::move(key), count);
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::ranges::find(list, value) != list.end();
}
} // namespace

void EnemyManager::OnCreate()
{
    _enemyEventChannel = EventHub::Instance()->GetEvent<EnemyEventChannel>();
}

Engine::Task<> EnemyManager::Initialize(std::shared_ptr<IFactory<IEnemy>> factory, Engine::Ref<IGameFlowService>)
{
    // No view is made, on demand or ahead, until the factory is set here.
    _factory = std::move(factory);
    co_return;
}

// Appends without removing duplicates: a kind that comes back in three waves is listed three
// times.
void EnemyManager::AddStageKinds(const RuntimeConfig& config, std::vector<int32_t>& kinds)
{
    // A wave of a random kind brings one of its pool, which is not known before it starts.
    for (const EnemySpawnConfig& row : config.WaveSpawnConfigs) {
        if (row.RandomSpawn)
            kinds.insert(kinds.end(), row.RandomEnemyIndexPool.begin(), row.RandomEnemyIndexPool.end());
        else
            kinds.push_back(row.EnemyIndex);
    }
}

void EnemyManager::AddStageSkills(const RuntimeConfig& config, std::vector<int32_t>& skills)
{
    for (const EnemySpawnConfig& row : config.WaveSpawnConfigs)
        skills.insert(skills.end(), row.EnemySkills.begin(), row.EnemySkills.end());
}

Engine::Task<> EnemyManager::PreloadSpritesAsync(std::vector<int32_t> kinds, std::vector<int32_t> skills)
{
    // Owned by the coroutine, so that it lives until the awaited preload has finished.
    const Engine::Owned<PrefabSpritePreloader> preloader
        = Engine::New<PrefabSpritePreloader>(GlobalServiceLocator::Instance().Get<IPrefabService>());
    // Kinds of zero or below are passed over, as are skills without a row in the table.
    for (const int32_t kind : kinds)
        if (kind > 0)
            preloader->AddPrefab(GetEnemyKey(kind));
    if (const auto table = Table<SpecData_EnemySkill>())
        for (const int32_t skill : skills)
            if (const SpecRow<EnemySkillData> row = table->GetEnemySkillData(skill))
                preloader->AddPrefab(row->PrefabKey);
    co_await preloader->PreloadAsync();
}

const std::string& EnemyManager::GetEnemyKey(int32_t enemyIndex)
{
    // The text of an index is built once and kept, as the make-ahead asks for the same keys over
    // and over.
    auto found = _enemyKeyCache.find(enemyIndex);
    if (found == _enemyKeyCache.end())
        found = _enemyKeyCache.emplace(enemyIndex, std::to_string(enemyIndex)).first;
    return found->second;
}

Engine::Ref<IEnemy> EnemyManager::GetView(Lockstep::EntityHandle entity) const
{
    // Empty while the view is still being made, and again once the enemy has been forgotten.
    const Engine::Ref<IEnemy>* found = _entityViewMap.Find(entity);
    return found ? *found : Engine::Ref<IEnemy>();
}

// Gives no value for an enemy that is gone or walks another lane; a negative `laneFilter` accepts
// every lane. The result stays squared to spare the root: an offset of (3, 4, 0) gives 25, to be
// compared with a squared range.
std::optional<float> EnemyManager::SquaredDistanceInLane(
    const Engine::Ref<IEnemy>& enemy, const glm::vec3& position, int32_t laneFilter)
{
    glm::vec3 at;
    // An enemy's view is its controller, whose transform is its own node: a search over the wave reads that node
    // without making a handle to it for every enemy it looks at.
    if (const EnemyController* controller = Engine::CachedCast<EnemyController>(enemy.GetObject())) {
        if (controller->IsDestroyed() || (laneFilter >= 0 && controller->Lane() != laneFilter))
            return std::nullopt;
        at = controller->GetNode().Position();
    } else {
        // The general path, for an IEnemy that is not an EnemyController: it goes through the
        // interface and takes a handle to the node.
        if (!enemy || (laneFilter >= 0 && enemy->Lane() != laneFilter))
            return std::nullopt;
        const Engine::Ref<Engine::Node> transform = enemy->GetTransform();
        if (!transform)
            return std::nullopt;
        at = transform->Position();
    }
    const glm::vec3 d = at - position;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Staggers the memory requests of a search, so that each stage reads what an earlier one has asked
// for. At i = 0 it asks for the identity of element 8, the object of element 5 and the node's
// world data of element 2; each then moves nearer as i grows. The bounds tests drop the stages
// that would run past the end. It affects speed only, not the result of a search.
void EnemyManager::FetchAhead(const std::vector<Engine::Ref<IEnemy>>& enemies, size_t i) noexcept
{
    const size_t count = enemies.size();
    if (i + 8 < count)
        __builtin_prefetch(enemies[i + 8].Identity());
    if (i + 5 < count)
        if (const Engine::Object* object = enemies[i + 5].GetObject())
            __builtin_prefetch(object);
    if (i + 2 < count)
        if (const EnemyController* controller = Engine::CachedCast<EnemyController>(enemies[i + 2].GetObject()))
            controller->GetNode().AskForWorld();
}

Engine::Ref<IEnemy> EnemyManager::GetNearestEnemy(const glm::vec3& position, int32_t laneFilter) const
{
    Engine::Ref<IEnemy> nearest;
    float best = 0;
    for (size_t i = 0; i < _aliveEnemies.size(); ++i) {
        FetchAhead(_aliveEnemies, i);
        const Engine::Ref<IEnemy>& enemy = _aliveEnemies[i];
        const std::optional<float> distance = SquaredDistanceInLane(enemy, position, laneFilter);
        // Strictly less, so that of two enemies at the same distance the earlier in
        // `_aliveEnemies` wins. While nothing has been found, `best` is not read.
        if (distance && (!nearest || *distance < best)) {
            nearest = enemy;
            best = *distance;
        }
    }
    return nearest;
}

int32_t EnemyManager::GetEnemiesInRangeNonAlloc(
    const glm::vec3& position, float range, std::vector<Engine::Ref<IEnemy>>& results, int32_t laneFilter) const
{
    // Emptied even when nothing is in range. The capacity stays, so a caller that passes the same
    // vector again rarely causes an allocation.
    results.clear();
    // A range of 3 accepts squared distances up to and including 9, so an enemy exactly on the
    // edge counts.
    const float rangeSquared = range * range;
    for (size_t i = 0; i < _aliveEnemies.size(); ++i) {
        FetchAhead(_aliveEnemies, i);
        const Engine::Ref<IEnemy>& enemy = _aliveEnemies[i];
        if (const std::optional<float> distance = SquaredDistanceInLane(enemy, position, laneFilter);
            distance && *distance <= rangeSquared)
            results.push_back(enemy);
    }
    return static_cast<int32_t>(results.size());
}

void EnemyManager::OnEnemySpawned(Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex)
{
    SpawnEnemyViewAsync(entity, enemyIndex, playerIndex).Forget();
}

Engine::Task<> EnemyManager::SpawnEnemyViewAsync(Lockstep::EntityHandle entity, int32_t enemyIndex, int32_t playerIndex)
{
    // An entity that has a view, or whose spawn is still under way, gets no second one: `insert`
    // reports false for the latter.
    if (_entityViewMap.Contains(entity) || !_spawningEntities.insert(entity).second || !_factory)
        co_return;
    const std::string key = GetEnemyKey(enemyIndex);
    // A copy of its own keeps the factory alive over the waits, and a rejected view goes back to
    // the factory that made it even if Initialize has set another since.
    const std::shared_ptr<IFactory<IEnemy>> factory = _factory;
    const Engine::Ref<IEnemy> view = co_await factory->CreateAsync(key, {});

    // The view reads the enemy's wave, hit points and place from the frame: a client that starts late hears the
    // spawn while it catches up, before the match is handed to the presentation, and waits for the first frame.
    // The entity counts as spawning all the while, so that a death heard meanwhile is kept for it and neither a
    // second spawn nor a rebuild makes another view. A clear ends the match the wait belongs to.
    const Engine::Ref<EnemyManager> self(this);
    const uint64_t match = _clearCount;
    while (view && !QuantumViewFrame::Predicted() && _clearCount == match) {
        co_await Engine::NextFrame(DestroyToken());
        // The manager may have been destroyed during the wait, and then no member may be touched.
        if (!self)
            co_return;
    }
    // False when a death, a removal or a Clear took the entity out of the set while the view was
    // being made.
    const bool wasSpawning = _spawningEntities.erase(entity) > 0;
    if (!view)
        co_return;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const bool diedMeanwhile = _pendingDeaths.erase(entity) > 0;
    // Any one of these means that the enemy must not be shown. The view has already left the pool
    // by now, so it has to be released before leaving.
    if (!frame || !wasSpawning || diedMeanwhile || _clearCount != match || IsEntityGone(frame, entity)) {
        factory->Release(key, view);
        co_return;
    }
    const bool uniqueWave = IsUniqueWave(*frame);
    const bool individual = IsIndividualSpawn(*frame, entity);
    // A unique wave is shown through player 0's enemy alone: the same spawn for player 1 is handed
    // back here, unless it is a bounty or a shaman.
    if (playerIndex != 0 && uniqueWave && !individual) {
        factory->Release(key, view);
        co_return;
    }

    const bool isShaman = frame->Has<PentagramShamanComponent>(entity);
    if (const auto* transform = frame->TryGet<Lockstep::Transform2D>(entity)) {
        const float x = float(transform->Position.X.Raw) * RawToFloat;
        const float y = float(transform->Position.Y.Raw) * RawToFloat;
        // A shaman stands in the pentagram's space, mirrored in X for the second player; without that space it
        // shows at its simulation position.
        glm::vec3 position = ViewPositionHelper::QuantumToView(x, y);
        if (isShaman) {
            const auto space = Engine::SceneManager::FindObjectOfType<PentagramSpaceController>();
            position = space ? space->ConvertShamanViewPosition({ x, y, 0 }) : glm::vec3(x, y, 0);
        }
        // Placed before Setup, so that the spawn state starts where the enemy stands.
        view->SetPosition(position);
    }

    EnemyInfo info;
    info.Lane = playerIndex;
    info.IsUniqueSpawn = uniqueWave && !individual;
    if (const auto* enemy = frame->TryGet<EnemyComponent>(entity)) {
        // Rounded down to whole hit points. The view starts full; later damage events bring the
        // remaining amount.
        info.MaxHp = enemy->MaxHp.FloorToInt();
        info.CurrentHp = info.MaxHp;
    }
    ResolveEnemySheetStat(*frame, enemyIndex, info);
    // Has to follow the table lookup, which writes the same field.
    if (BalanceTestMatchSession::IsActive && BalanceTestMatchSession::HasWaveDefOverride)
        info.Defense = static_cast<float>(BalanceTestMatchSession::WaveDefOverride);

    const Engine::Ref<EnemyController> controller = Engine::RefCast<EnemyController>(view);
    // Set on each spawn, even when the multiplier is 1, since a reused view still has the size of
    // its last enemy.
    if (controller)
        controller->SetSizeMultiplier(GetPvpEnemySizeMultiplier(*frame, playerIndex));
    // No coins or spawn term are known here, so the record carries zero for both.
    view->Setup(info, EnemyData(enemyIndex, info.MaxHp, 0, 0), key);
    if (controller) {
        controller->LinkQuantumEntity(entity);
        // The shaman's place was worked out above and differs from its simulation position, so the
        // mover must not pull it back there.
        if (isShaman && controller->Mover())
            controller->Mover()->SetPositionSyncSuppressed(true);
        SendMovementTypeCommandIfNeeded(*frame, entity, controller->MovementType());
        if (const auto injector = controller->GetNode().GetComponentInChildren<EnemySkillInjector>(true))
            injector->SendInjectCommand(entity);
        if (controller->MovementType() == EEnemyMovementType::DirectFromEndOffset)
            controller->HideUntilMovedToStart();
    }
    // From here on damage, death and skill events find the view. There is no wait between leaving
    // `_spawningEntities` and this line, so no event can meet the entity in neither place; a
    // `co_await` put in between would break that.
    _entityViewMap.Set(entity, view);
    // A view spawned for an entity that already carries its skill (a rejoin) attaches the skill at once.
    if (const auto* skill = frame->TryGet<EnemySkillComponent>(entity); skill && skill->SkillIndex != 0)
        SkillHandler().AttachAsync(entity, view, skill->SkillIndex).Forget();
    // A shaman has a view and takes events, but stays out of `_aliveEnemies`: the nearest and
    // in-range searches pass it by, and no spawn is announced for it.
    if (!isShaman) {
        _aliveEnemies.push_back(view);
        if (_enemyEventChannel) {
            _enemyEventChannel->SpawnEnemy(view);
            _enemyEventChannel->UpdateAliveEnemyCount(GetAliveEnemyCount());
        }
    }
}

void EnemyManager::SendMovementTypeCommandIfNeeded(
    const Lockstep::Frame& frame, Lockstep::EntityHandle entity, EEnemyMovementType movementType)
{
    // The simulation's default, so there is nothing to tell it.
    if (movementType == EEnemyMovementType::Waypoint)
        return;
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game || !HasLocalPlayer(*game))
        return;
    // A rejoin rebuilds views of enemies that walk already: resending would start them over.
    if (const auto* enemy = frame.TryGet<EnemyComponent>(entity);
        enemy && enemy->MovementType == static_cast<uint8_t>(movementType))
        return;
    auto command = std::make_unique<SetEnemyMovementTypeCommand>();
    command->Target = entity;
    command->MovementType = static_cast<uint8_t>(movementType);
    UnitOpCommandSender::Send(std::move(command));
}

float EnemyManager::GetPvpEnemySizeMultiplier(const Lockstep::Frame& frame, int32_t lane) const
{
    // The lane is checked before it indexes the stack array; outside lanes 0 to 3, or outside a
    // PvP match, the size stays as it is.
    if (lane < 0 || lane > 3 || !MatchSessionType::IsPvpMatch())
        return 1;
    const int32_t stack = Globals(frame).PvpLaneEnemyHpStack[size_t(lane)];
    if (stack <= 0)
        return 1;
    // Grows in a straight line up to the cap. With 0.1 per stack and a cap of 1.5, for example, 3
    // stacks give 1.3, while 8 would give 1.8 and are held at 1.5.
    return std::min(1 + _pvpEnemySizeIncreasePerStack * static_cast<float>(stack), _pvpEnemyMaxSizeMultiplier);
}

// Sets defence and type from the table of the running mode, tried in the order PvP, idle, dungeon
// and then the stage waves. Apart from the dungeon, the current wave's row is used if it names
// this enemy, and otherwise the row of the nearest wave that does. When no row or table fits,
// `info` keeps the values it came with.
void EnemyManager::ResolveEnemySheetStat(const Lockstep::Frame& frame, int32_t enemyIndex, EnemyInfo& info)
{
    const int32_t wave = Globals(frame).CurrentWave;
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    const int32_t stage = config ? config->WaveStage : 0;
    auto apply = [&](int def, EEnemyType type) {
        info.Defense = static_cast<float>(def);
        info.EnemyType = type;
    };

    if (MatchSessionType::IsPvpMatch()) {
        const auto table = Table<SpecData_PvPWaveSpawn>();
        if (!table)
            return;
        SpecRow<PvPWaveSpawnData> row = table->GetWaveSpawnData(wave);
        if (!row || row->EnemyIndex != enemyIndex) {
            // The wave's row may exist but name another enemy. It is emptied because an empty
            // `row` means no candidate yet in the loop below.
            row = {};
            int bestDistance = 0;
            for (const auto& candidate :
                table->datas.Where([&](const PvPWaveSpawnData& r) { return r.EnemyIndex == enemyIndex; }))
                if (!row || std::abs(candidate->Wave - wave) < bestDistance) {
                    // Only a smaller distance replaces the row: at wave 5, rows for waves 3 and 7
                    // are equally near, and the one listed first stays.
                    row = candidate;
                    bestDistance = std::abs(candidate->Wave - wave);
                }
        }
        if (row)
            apply(row->EnemyDef, row->EnemyType);
        return;
    }
    if (IdleMatchSession::IsActive()) {
        const auto table = Table<SpecData_IdleWaveSpawn>();
        if (!table)
            return;
        const auto& list = table->GetWaveOrderedList();
        // The ordered list counts from 0, so wave 4 looks at entry 3.
        const int32_t at = wave - 1;
        if (at >= 0 && size_t(at) < list.size() && Contains(list[size_t(at)].EnemyIndex, enemyIndex)) {
            apply(list[size_t(at)].EnemyDef, list[size_t(at)].EnemyType);
            return;
        }
        const IdleWaveSpawnData* best = nullptr;
        int bestDistance = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (Contains(list[i].EnemyIndex, enemyIndex)) {
                // Measured in list positions, not in wave numbers: seen from entry 3, a kind found
                // in entries 1 and 6 is 2 and 3 away, so entry 1 is used.
                const int distance = std::abs(static_cast<int>(i) - at);
                if (!best || distance < bestDistance) {
                    best = &list[i];
                    bestDistance = distance;
                }
            }
        if (best)
            apply(best->EnemyDef, best->EnemyType);
        return;
    }
    if (DungeonMatchSession::IsActive()) {
        // A dungeon has one row for its stage and no search for a near one: an enemy that the row
        // does not name keeps its defaults.
        if (const auto table = Table<SpecData_DungeonWaveSpawnRetake>())
            if (const auto row = table->GetSpawnData(stage); row && row->EnemyIndex == enemyIndex)
                apply(row->EnemyDef, row->EnemyType);
        return;
    }
    const auto table = Table<SpecData_WaveSpawn>();
    if (!table)
        return;
    // For stage waves the config's stage number is the difficulty; it is 0 when the frame carries
    // another kind of config.
    const auto difficulty = static_cast<EDifficultyLevel>(stage);
    if (const auto row = table->GetWaveSpawnData(difficulty, wave); row && Contains(row->EnemyIndex, enemyIndex)) {
        apply(row->EnemyDef, row->EnemyType);
        return;
    }
    SpecRow<WaveSpawnData> best;
    int bestDistance = 0;
    for (const auto& candidate : table->GetWaveSpawnList(difficulty))
        if (Contains(candidate->EnemyIndex, enemyIndex) && (!best || std::abs(candidate->Wave - wave) < bestDistance)) {
            // At wave 10, a kind listed for waves 7 and 12 is 3 and 2 away, so the row of wave 12
            // is used. On a tie the earlier in the list stays.
            best = candidate;
            bestDistance = std::abs(candidate->Wave - wave);
        }
    if (best)
        apply(best->EnemyDef, best->EnemyType);
}

void EnemyManager::OnEnemyDamaged(
    Lockstep::EntityHandle entity, float damage, int64_t remainHp, bool isCritical, const glm::vec2& hitPos)
{
    const Engine::Ref<IEnemy> view = GetView(entity);
    if (!view)
        return;
    glm::vec2 shown;
    // A hit within 0.00001 of the origin counts as one without a position, and the damage is shown
    // at the enemy's own place.
    if (hitPos.x * hitPos.x + hitPos.y * hitPos.y < 1e-10f) {
        const glm::vec3 own = view->GetTransform() ? view->GetTransform()->Position() : glm::vec3(0);
        shown = glm::vec2(own.x, own.y);
    } else {
        const glm::vec3 converted = ViewPositionHelper::QuantumToView(hitPos.x, hitPos.y);
        shown = glm::vec2(converted.x, converted.y);
    }
    if (const auto stats = view->StatHandler())
        stats->OnViewDamage(damage, remainHp, isCritical, shown);
}

void EnemyManager::OnEnemyDied(Lockstep::EntityHandle entity, int32_t, int32_t, int32_t, int32_t)
{
    RemoveView(entity, true);
}

void EnemyManager::OnEnemyRemoved(Lockstep::EntityHandle entity)
{
    RemoveView(entity, false);
}

// Takes the enemy out of the skills, the map and the alive list, but leaves the view itself to the
// caller, who still has to despawn and release it. `view` must be a handle of the caller's own,
// not a reference into `_entityViewMap`, whose entry is erased before `view` is used.
void EnemyManager::Forget(Lockstep::EntityHandle entity, const Engine::Ref<IEnemy>& view)
{
    if (_skillHandler)
        _skillHandler->Release(entity);
    _entityViewMap.Erase(entity);
    std::erase(_aliveEnemies, view);
}

// Common end for deaths and removals. A death is announced and plays its effect, while a removal
// takes the view away without either.
void EnemyManager::RemoveView(Lockstep::EntityHandle entity, bool asDeath)
{
    const Engine::Ref<IEnemy> view = GetView(entity);
    if (!view) {
        // The view is not ready yet: moving the entity from one set to the other makes the waiting
        // spawn hand it back. An entity in neither, such as one already removed, is ignored.
        if (_spawningEntities.erase(entity))
            _pendingDeaths.insert(entity);
        return;
    }
    Forget(entity, view);
    if (_enemyEventChannel) {
        // Sent after Forget, so that a listener that searches for enemies no longer finds this
        // one, and before Death, while the view is still active.
        if (asDeath)
            _enemyEventChannel->EnemyDeath(view);
        _enemyEventChannel->UpdateAliveEnemyCount(GetAliveEnemyCount());
    }
    if (asDeath)
        view->Death();
    else
        view->Despawn();
    // The view carries the key it was set up with, so it returns to the pool it came from.
    if (_factory)
        _factory->Release(view->GetKey(), view);
}

void EnemyManager::OnEnemySkillInjected(Lockstep::EntityHandle entity, int32_t skillIndex)
{
    // Does nothing before the view is ready; the spawn then looks for the skill component by
    // itself.
    if (const Engine::Ref<IEnemy> view = GetView(entity))
        SkillHandler().AttachAsync(entity, view, skillIndex).Forget();
}

EnemySkillHandler& EnemyManager::SkillHandler()
{
    // Built on first use, so that a match without enemy skills needs none. Forget and Clear test
    // the pointer instead of calling this, which keeps them from making one merely to empty it.
    if (!_skillHandler) {
        GlobalServiceLocator& services = GlobalServiceLocator::Instance();
        std::shared_ptr<SpecData_EnemySkill> table;
        if (const auto specs = services.Get<ISpecDataService>())
            table = specs->Manager()->GetSpecData<SpecData_EnemySkill>();
        _skillHandler = Engine::New<EnemySkillHandler>(
            Engine::New<EnemySkillFactory>(services.Get<IPrefabService>(), services.Get<IPoolService>()), table);
    }
    return *_skillHandler;
}

void EnemyManager::OnLateUpdate()
{
    // Runs in every frame, so it must stay ahead of the early return for the clean-up interval.
    MakeViewsAhead();
    _cleanupTimer += Engine::Time::DeltaTime();
    if (_cleanupTimer < CleanupIntervalSeconds)
        return;
    // Set to zero rather than lowered by the interval, so that one long frame leads to a single
    // pass and not to several in a row.
    _cleanupTimer = 0;
    CleanupOrphans();
}

void EnemyManager::MakeViewsAhead()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // Without a frame the tick is -1, so the first frame to appear counts as simulated and no copy
    // is made in it.
    const int32_t tick = frame ? frame->Number() : -1;
    const bool simulated = tick != _lastTick;
    // Stored before the early return; otherwise the frames after a tick would go on counting as
    // simulated.
    _lastTick = tick;
    // A frame that ran a tick has the views of its spawns to set up; the copies are made in the frames between.
    if (!frame || simulated || !_factory)
        return;
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame->Config());
    if (!config)
        return;
    const MatchGlobals& globals = Globals(*frame);
    std::vector<int32_t>& kinds = _kindsAhead;
    kinds.clear();
    // The next wave is included so that its views are waiting when it starts. Past the last wave,
    // AddKindsOfWave adds nothing.
    for (const int32_t wave : { globals.CurrentWave, globals.CurrentWave + 1 })
        AddKindsOfWave(*config, globals, wave, kinds);
    // Sorting puts equal kinds side by side, and the loop's `upper_bound` then steps over the
    // repeats: 7, 7, 9 is visited as 7 and 9.
    std::ranges::sort(kinds);
    if (!_pool)
        _pool = GlobalServiceLocator::Instance().Get<IPoolService>();
    // A view's copy costs a frame about half a millisecond: one a frame, for the first kind short of its copies, so
    // that a frame topping up two kinds, or a kind with none left, is not among the slowest.
    for (auto kind = kinds.begin(); kind != kinds.end(); kind = std::upper_bound(kind, kinds.end(), *kind)) {
        const std::string& key = GetEnemyKey(*kind);
        // Without a pool nothing counts as waiting.
        const int waiting = _pool ? _pool->GetQueuedCount(PoolId(key)) : 0;
        if (waiting >= ViewsAhead)
            continue;
        // The count is what should be waiting afterwards: with 2 copies there it asks for 3, which
        // adds a single one.
        MakeAheadAsync(_factory, key, waiting + 1).Forget();
        return;
    }
    // Reached only when each kind of the current and the next wave has its full number of copies,
    // so later waves never delay nearer ones.
    MakeFirstCopyAhead(*config, globals);
}

void EnemyManager::AddKindsOfWave(
    const RuntimeConfig& config, const MatchGlobals& globals, int32_t wave, std::vector<int32_t>& kinds)
{
    // Callers may pass a wave before the first or after the last; neither adds a kind.
    if (wave < 1 || size_t(wave) > config.WaveSpawnConfigs.size())
        return;
    const EnemySpawnConfig& row = config.WaveSpawnConfigs[size_t(wave - 1)];
    // A wave of a random kind spawns the one its first spawn picks, any of its pool until then.
    if (!row.RandomSpawn || row.RandomEnemyIndexPool.empty())
        kinds.push_back(row.EnemyIndex);
    else if (globals.DecidedRandomBossWave == wave)
        kinds.push_back(globals.DecidedRandomBossEnemyIndex);
    else
        kinds.insert(kinds.end(), row.RandomEnemyIndexPool.begin(), row.RandomEnemyIndexPool.end());
}

// Makes a single copy of kinds that come later in the match, at most one for each call.
// `_firstCopiesWave` and `_firstCopiesKind` are a cursor kept between calls, so that the next call
// goes on behind the kind this one asked for.
void EnemyManager::MakeFirstCopyAhead(const RuntimeConfig& config, const MatchGlobals& globals)
{
    if (!_pool)
        return;
    // Another config means another match, and the cursor starts over.
    if (_firstCopiesConfig != &config) {
        _firstCopiesConfig = &config;
        _firstCopiesWave = 0;
        _firstCopiesKind = 0;
    }
    // The kinds of the waves after the next, in order, each asked for once: one whose template does not load is left
    // to the make-ahead of its own wave.
    if (_firstCopiesWave < globals.CurrentWave + 2) {
        // The current wave and the one after it belong to MakeViewsAhead: at wave 5 the cursor
        // starts at 7. It moves forward here only when the match has overtaken it.
        _firstCopiesWave = globals.CurrentWave + 2;
        _firstCopiesKind = 0;
    }
    for (; size_t(_firstCopiesWave) <= config.WaveSpawnConfigs.size(); ++_firstCopiesWave, _firstCopiesKind = 0) {
        // Borrows the caller's list, which MakeViewsAhead no longer needs when it gets here.
        std::vector<int32_t>& kinds = _kindsAhead;
        kinds.clear();
        AddKindsOfWave(config, globals, _firstCopiesWave, kinds);
        while (_firstCopiesKind < kinds.size()) {
            // The cursor moves on before the pool is asked, so a kind is behind it whatever comes
            // of the request.
            const std::string& key = GetEnemyKey(kinds[_firstCopiesKind++]);
            const PoolId pool(key);
            // A copy in use counts as well, since it comes back to the pool later.
            if (_pool->GetQueuedCount(pool) + _pool->GetActiveCount(pool) > 0)
                continue;
            MakeAheadAsync(_factory, key, 1).Forget();
            return;
        }
    }
}

void EnemyManager::CleanupOrphans()
{
    // Only the verified frame is asked: a predicted one can still be rolled back, and an enemy
    // missing there may exist after all.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (_entityViewMap.Empty() || !frame)
        return;
    // Collected first and taken out afterwards, as Forget erases from the very map that is walked
    // here.
    _entityViewMap.ForEach([&](Lockstep::EntityHandle entity, const Engine::Ref<IEnemy>&) {
        if (!frame->Exists(entity))
            _orphanedEntities.push_back(entity);
    });
    // Handed back in the order of their entities, whatever the order of the table.
    std::ranges::sort(_orphanedEntities, EntityHandleLess());
    // Once there are enough views for the guard to apply, fewer than half may go in one pass: of
    // 10 views, 4 orphans are taken out, while 5 are all kept. With fewer views than the guard's
    // minimum the share does not matter.
    const auto linked = static_cast<int32_t>(_entityViewMap.Size());
    const auto orphans = static_cast<int32_t>(_orphanedEntities.size());
    // Most views gone at once looks like a frame that is not yet consistent: keep them for the next pass.
    if (linked < OrphanGuardMinViewCount || orphans * 2 < linked) {
        for (const Lockstep::EntityHandle entity : _orphanedEntities) {
            const Engine::Ref<IEnemy> view = GetView(entity);
            // Comes before the test for an empty view, so that an entry whose view is gone leaves
            // the map too.
            Forget(entity, view);
            if (!view)
                continue;
            // Despawned rather than killed: the enemy's end was never heard, so no death effect or
            // death event follows.
            view->Despawn();
            if (_factory)
                _factory->Release(view->GetKey(), view);
        }
        if (orphans > 0 && _enemyEventChannel)
            _enemyEventChannel->UpdateAliveEnemyCount(GetAliveEnemyCount());
    }
    _orphanedEntities.clear();
}

void EnemyManager::RestoreFromSnapshot()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    // Gathered first, so that no spawn starts while the frame is being walked.
    std::vector<std::tuple<Lockstep::EntityHandle, int32_t, int32_t>> toSpawn;
    frame->ForEach<EnemyComponent>([&](Lockstep::EntityHandle entity, const EnemyComponent& enemy) {
        // Skips enemies without a place, those that have a view or are about to get one, and the
        // dead, so calling this twice makes no second view.
        if (!frame->Has<Lockstep::Transform2D>(entity) || _entityViewMap.Contains(entity)
            || _spawningEntities.contains(entity) || enemy.State == DeadState)
            return;
        toSpawn.emplace_back(entity, enemy.EnemyIndex, enemy.PlayerIndex);
    });
    for (const auto& [entity, enemyIndex, playerIndex] : toSpawn)
        SpawnEnemyViewAsync(entity, enemyIndex, playerIndex).Forget();
}

void EnemyManager::Clear()
{
    // Skills are let go while their enemies' views are still active.
    if (_skillHandler)
        _skillHandler->Clear();
    // Copied out and sorted, so that the views are switched off in the order of their entities and
    // not of the table.
    std::vector<std::pair<Lockstep::EntityHandle, Engine::Ref<IEnemy>>> views;
    views.reserve(_entityViewMap.Size());
    _entityViewMap.ForEach(
        [&](Lockstep::EntityHandle entity, const Engine::Ref<IEnemy>& view) { views.emplace_back(entity, view); });
    std::ranges::sort(views, EntityHandleLess(), [](const auto& entry) { return entry.first; });
    // The views are only switched off: no death, removal or new count is announced.
    for (const auto& [entity, view] : views)
        if (view && view->GetTransform())
            view->GetTransform()->SetActive(false);
    _entityViewMap.Clear();
    _aliveEnemies.clear();
    _pendingDeaths.clear();
    // A spawn still waiting for its view finds its entity gone from this set and hands the view
    // back.
    _spawningEntities.clear();
    // Forgotten so that the first copies start over even if the next match's config lies at the
    // same address.
    _firstCopiesConfig = nullptr;
    // Ends the wait of spawns that have their view but still lack a frame.
    ++_clearCount;
}

} // namespace Morvane::Template
