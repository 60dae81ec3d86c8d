/*
 * Carries projectile spawns, redirects and despawns between this client and the simulation.
 * Outgoing calls convert view coordinates to the simulation's and queue fixed-point commands on
 * the frame batch; incoming events from other players are converted back and drive pooled
 * look-alikes. Because a look-alike loads asynchronously, one set marks the spawns under way and
 * another keeps despawns that found nothing to remove, and both share the (sender, id) key of the
 * live map. Initialize must run before events have an effect, and Clear returns the service to
 * that uninitialised state.
 */
#include "game/battle/projectiles/ProjectileSyncService.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/pentagram/PentagramSpaceController.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/ScopedErase.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "lockstep/Runner.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ProjectileSyncService);

namespace {

// The raw values have 16 fractional bits: 98304 / 65536 gives 1.5. Z is always 0, as only two axes
// travel.
glm::vec3 FromFixed(Lockstep::FixedVector2 value)
{
    return { static_cast<float>(value.X.Raw) / 65536.0f, static_cast<float>(value.Y.Raw) / 65536.0f, 0.0f };
}

} // namespace

void ProjectileSyncService::OnEnable()
{
    // Events reach the service only while it is enabled; a handle that outlives it does nothing.
    const Engine::Ref<ProjectileSyncService> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(
        events.Subscribe<EventProjectileSpawnedEvent>([self](const EventProjectileSpawnedEvent& event) {
            if (self)
                self->HandleSpawned(event);
        }));
    _subscriptions.push_back(
        events.Subscribe<EventProjectileRedirectedEvent>([self](const EventProjectileRedirectedEvent& event) {
            if (self)
                self->HandleRedirected(event);
        }));
    _subscriptions.push_back(
        events.Subscribe<EventProjectileDespawnedEvent>([self](const EventProjectileDespawnedEvent& event) {
            if (self)
                self->HandleDespawned(event);
        }));
}

void ProjectileSyncService::OnDisable()
{
    // Only the subscriptions end here; look-alikes and pending keys stay until Clear.
    _subscriptions.clear();
}

// Takes the one-based player number that events carry as PlayerIndex, while the runner lists
// players from zero. With local players {2} and an argument of 3, the match is at index 0, so the
// slot becomes 0. Without a running game or a match, the slot keeps its earlier value.
void ProjectileSyncService::Initialize(int32_t localPlayerRefIndex)
{
    _localPlayerRefIndex = localPlayerRefIndex;
    _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
    _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    if (Lockstep::Runner* game = QuantumViewFrame::RunningGame()) {
        const auto& players = game->LocalPlayers();
        for (size_t i = 0; i < players.size(); ++i)
            if (players[i] >= 0 && players[i] + 1 == localPlayerRefIndex) {
                _localPlayerSlot = static_cast<int32_t>(i);
                break;
            }
    }
}

// Packs the four parts into one integer. The first id for slot 1 with the flag set and extra value
// 2 is 1 + 4194304 + 8388608 + 16777216 = 29360129. The extra value is cut to two bits, so 5
// travels as 1, and the sequence wraps to 0 after 2097151.
int32_t ProjectileSyncService::GenerateProjectileId(bool extraFlag, int32_t extraValue)
{
    const uint32_t sequence = static_cast<uint32_t>(_nextProjectileId + 1) & static_cast<uint32_t>(SequenceMask);
    ++_nextProjectileId;
    // Unsigned arithmetic keeps the shift into the top byte free of signed overflow; a slot of 128
    // or more makes the returned id negative.
    const uint32_t id = sequence | ((static_cast<uint32_t>(extraValue) & 3u) << 21) | (extraFlag ? 1u << 23 : 0u)
        | (static_cast<uint32_t>(_localPlayerSlot) << 24);
    return static_cast<int32_t>(id);
}

Engine::Ref<PentagramSpaceController> ProjectileSyncService::PentagramSpace()
{
    if (!_pentagramSpaceSearched) {
        // Set before the search, so a scene without such a space is not searched again on every
        // conversion. Clear allows a new search.
        _pentagramSpaceSearched = true;
        _pentagramSpace = Engine::SceneManager::FindObjectOfType<PentagramSpaceController>();
    }
    return _pentagramSpace;
}

std::pair<glm::vec3, glm::vec3> ProjectileSyncService::ToSimulation(glm::vec3 position, glm::vec3 direction)
{
    // A shot inside the pentagram's space would land on the wrong side if it went through the board's cells.
    if (const auto space = PentagramSpace(); space && space->ContainsX(position.x))
        return { space->ConvertShamanViewPosition(position),
            { space->IsMirrored() ? -direction.x : direction.x, direction.y, 0.0f } };
    return { ViewPositionHelper::ViewToCellQuantum(position.x, position.y),
        ViewPositionHelper::FlipDirection(direction) };
}

// The sender's slot matters only on the board, where the cell mapping depends on it; the pentagram
// branch applies the same conversion as ToSimulation.
std::pair<glm::vec3, glm::vec3> ProjectileSyncService::ToView(
    int32_t senderSlot, Lockstep::FixedVector2 position, Lockstep::FixedVector2 direction)
{
    const glm::vec3 at = FromFixed(position);
    const glm::vec3 heading = FromFixed(direction);
    if (const auto space = PentagramSpace(); space && space->ContainsX(at.x))
        return { space->ConvertShamanViewPosition(at),
            { space->IsMirrored() ? -heading.x : heading.x, heading.y, 0.0f } };
    return { ViewPositionHelper::CellToView(senderSlot, at.x, at.y), ViewPositionHelper::FlipDirection(heading) };
}

// Unlike the pentagram lookup, a miss is not remembered: the next call asks the locator again, so
// a batch service registered later is still found.
Engine::Ref<FrameBatchService> ProjectileSyncService::FrameBatch()
{
    if (!_frameBatch)
        if (const auto* locator = SceneServiceLocator::Instance())
            _frameBatch = locator->Get<FrameBatchService>();
    return _frameBatch;
}

// Without a running game or a batch service the command is dropped, not kept for later. Position
// and direction are converted together, because the position decides which mapping applies to
// both.
void ProjectileSyncService::SendSpawnCommand(
    int32_t projectileId, int32_t skillIndex, glm::vec3 spawnPosition, glm::vec3 direction, float speed)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    const auto batch = FrameBatch();
    if (!batch)
        return;
    const auto [position, heading] = ToSimulation(spawnPosition, direction);
    batch->EnqueueSpawn(projectileId, skillIndex, DeterministicFP::FromVector2(position.x, position.y),
        DeterministicFP::FromVector2(heading.x, heading.y), DeterministicFP::FromFloat(speed));
}

void ProjectileSyncService::SendRedirectCommand(int32_t projectileId, glm::vec3 position, glm::vec3 direction)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    const auto batch = FrameBatch();
    if (!batch)
        return;
    const auto [simPosition, heading] = ToSimulation(position, direction);
    batch->EnqueueRedirect(projectileId, DeterministicFP::FromVector2(simPosition.x, simPosition.y),
        DeterministicFP::FromVector2(heading.x, heading.y));
}

void ProjectileSyncService::SendDespawnCommand(int32_t projectileId)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    if (const auto batch = FrameBatch())
        batch->EnqueueDespawn(projectileId);
}

// Filters out events that need no look-alike, resolves which template to show and starts the load.
// This player's own events are ignored, since its projectile is already flying here.
void ProjectileSyncService::HandleSpawned(const EventProjectileSpawnedEvent& event)
{
    if (!IsInitialized() || event.PlayerIndex == _localPlayerRefIndex)
        return;
    const Key key { event.PlayerIndex, event.ProjectileId };
    // The insert doubles as the duplicate test: a repeated event is dropped both while the first
    // is loading and once its look-alike is tracked.
    if (_opponentProjectiles.contains(key) || !_pendingSpawnIds.insert(key).second)
        return;
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto skills = specs ? specs->GetSpecData<SpecData_Skill>() : nullptr;
    const auto row = skills ? skills->GetSkillData(event.SkillIndex) : SpecRow<SkillData>();
    if (!row || row->ProjectileKey.empty())
        return;
    // Player numbers in events start at 1 and slots at 0, so player 2 is slot 1.
    const int32_t senderSlot = event.PlayerIndex - 1;
    const auto [position, direction] = ToView(senderSlot, event.SpawnPosition, event.Direction);
    // A projectile from the sender's skin wins; the skill table's key is the fallback.
    std::string templateKey
        = _skinAppearance.GetSkillProjectileKeyBySlot(event.SkillIndex, senderSlot).value_or(row->ProjectileKey);
    SpawnOpponentAsync(key, senderSlot, std::move(templateKey), position, direction).Forget();
}

// Loads the prefab, takes an instance from the pool and sets it flying, giving up quietly if a
// step yields nothing. The key stays in the pending set across both waits, and the guard removes
// it on each way out.
Engine::Task<> ProjectileSyncService::SpawnOpponentAsync(
    Key key, int32_t senderSlot, std::string templateKey, glm::vec3 position, glm::vec3 direction)
{
    const ScopedErase leave(_pendingSpawnIds, key); // put in by HandleSpawned

    if (!_prefabService || !_poolService)
        co_return;
    const auto prefab = co_await _prefabService->LoadAsync(templateKey);
    if (!prefab || !_poolService)
        co_return;
    const Engine::Ref<Engine::Node> instance
        = co_await _poolService->SpawnAsync(templateKey, prefab, Engine::Ref<Engine::Node>(), position);
    if (!instance)
        co_return;
    const auto projectile = instance->GetComponent<ProjectileController>();
    if (!projectile) {
        // An instance without a controller cannot fly or report completion, so it goes straight
        // back to the pool.
        instance->SetActive(false);
        _poolService->Release(templateKey, instance);
        co_return;
    }
    // The sender's despawn arrived during the load. Consuming it here returns the instance before
    // Setup, so a projectile that is already over never starts to fly.
    if (_pendingDespawns.erase(key) > 0) {
        ReleaseOpponent(projectile, templateKey);
        co_return;
    }
    // The sender's id is kept whole, so the flag and extra value packed into it can be read back
    // with the Extract functions.
    projectile->SetProjectileId(key.second);
    // Each look-alike gets its own copy: a shared array would change under the ones already flying.
    auto values = std::make_shared<const std::vector<float>>(
        std::vector<float> { OpponentValueMarker, static_cast<float>(senderSlot) });
    const Engine::Ref<ProjectileSyncService> self(this);
    // Runs when the look-alike finishes by itself, ahead of any despawn event: it is untracked
    // first and then pooled under the key it was spawned with.
    auto complete = [self, key, templateKey](const Engine::Ref<ProjectileController>& done) {
        if (!self)
            return;
        self->_opponentProjectiles.erase(key);
        self->ReleaseOpponent(done, templateKey);
    };
    // An empty DamageInfo and DebuffInfo leave the look-alike nothing to apply; the marker and
    // sender slot in the values replace the skill's own parameters.
    projectile->Setup(direction, DamageInfo(), std::move(complete), false, std::move(values), DebuffInfo(), 0, false);
    _opponentProjectiles[key] = { projectile, templateKey };
}

// Deactivates the node before handing it back, and does so even when there is no pool to take it.
void ProjectileSyncService::ReleaseOpponent(
    const Engine::Ref<ProjectileController>& projectile, const std::string& templateKey)
{
    if (!projectile)
        return;
    const auto node = projectile->NodeRef();
    if (!node)
        return;
    node->SetActive(false);
    if (_poolService)
        _poolService->Release(templateKey, node);
}

void ProjectileSyncService::HandleRedirected(const EventProjectileRedirectedEvent& event)
{
    if (!IsInitialized() || event.PlayerIndex == _localPlayerRefIndex)
        return;
    // A redirect for a look-alike still loading is ignored, unlike a despawn, which is remembered.
    const auto found = _opponentProjectiles.find({ event.PlayerIndex, event.ProjectileId });
    if (found == _opponentProjectiles.end() || !found->second.Projectile)
        return;
    const auto [position, direction] = ToView(event.PlayerIndex - 1, event.Position, event.Direction);
    found->second.Projectile->RemoteRedirect(position, direction);
}

void ProjectileSyncService::HandleDespawned(const EventProjectileDespawnedEvent& event)
{
    if (!IsInitialized() || event.PlayerIndex == _localPlayerRefIndex)
        return;
    const Key key { event.PlayerIndex, event.ProjectileId };
    const auto found = _opponentProjectiles.find(key);
    if (found == _opponentProjectiles.end()) {
        // Nothing is tracked under this key yet, so the despawn is noted for SpawnOpponentAsync to
        // find after its load.
        _pendingDespawns.insert(key);
        return;
    }
    // Copied because erasing the entry invalidates the iterator, while the release below still
    // needs both the projectile and its key.
    const OpponentProjectile opponent = found->second;
    _opponentProjectiles.erase(found);
    // One that is already inactive is only untracked, so it is not released a second time from
    // here.
    if (opponent.Projectile && opponent.Projectile->GetNode().IsActiveInHierarchy())
        ReleaseOpponent(opponent.Projectile, opponent.Key);
}

// Returns active look-alikes to the pool, then forgets the session. The player index of -1 makes
// the event handlers ignore everything until Initialize runs again, and the next generated
// sequence starts at 1.
void ProjectileSyncService::Clear()
{
    for (const auto& [key, opponent] : _opponentProjectiles)
        if (opponent.Projectile && opponent.Projectile->GetNode().IsActiveInHierarchy())
            ReleaseOpponent(opponent.Projectile, opponent.Key);
    _opponentProjectiles.clear();
    _pendingDespawns.clear();
    _pendingSpawnIds.clear();
    _localPlayerRefIndex = -1;
    _localPlayerSlot = 0;
    _nextProjectileId = 0;
    _frameBatch.Reset();
    _pentagramSpace.Reset();
    _pentagramSpaceSearched = false;
}

} // namespace Morvane::Template
