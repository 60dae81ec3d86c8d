#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "lockstep/EventDispatcher.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct EventProjectileSpawnedEvent;
struct EventProjectileRedirectedEvent;
struct EventProjectileDespawnedEvent;

namespace Morvane::Template {

class FrameBatchService;
class IPoolService;
class IPrefabService;
class PentagramSpaceController;
class ProjectileController;

/// The battle scene's projectile synchroniser: announces this client's synchronised projectiles to the simulation and
/// mirrors every other player's as look-alikes that fly the same way and never deal damage. Every client counts its
/// ids from 1, so look-alikes are told apart by (sender, id).
class ProjectileSyncService final : public Engine::Component {
public:
    FIELDS(ProjectileSyncService)

    static constexpr int32_t SequenceMask = (1 << 21) - 1;
    static constexpr float OpponentValueMarker = 999.0f;

    void Initialize(int32_t localPlayerRefIndex);
    void Clear();

    void SendSpawnCommand(
        int32_t projectileId, int32_t skillIndex, glm::vec3 spawnPosition, glm::vec3 direction, float speed);
    void SendRedirectCommand(int32_t projectileId, glm::vec3 position, glm::vec3 direction);
    void SendDespawnCommand(int32_t projectileId);

    static bool ExtractExtraFlag(int32_t projectileId) { return (static_cast<uint32_t>(projectileId) >> 23) & 1u; }
    static int32_t ExtractExtraValue(int32_t projectileId)
    {
        return static_cast<int32_t>((static_cast<uint32_t>(projectileId) >> 21) & 3u);
    }
    /// The next id: sequence in bits 0 to 20, extra value in 21 and 22, the flag in 23, the local player position
    /// in 24 to 31.
    int32_t GenerateProjectileId(bool extraFlag, int32_t extraValue);

    bool IsInitialized() const noexcept { return _localPlayerRefIndex >= 0; }
    size_t OpponentProjectileCount() const noexcept { return _opponentProjectiles.size(); }

    void HandleSpawned(const EventProjectileSpawnedEvent& event);
    void HandleRedirected(const EventProjectileRedirectedEvent& event);
    void HandleDespawned(const EventProjectileDespawnedEvent& event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // (sender's one-based player, projectile id)
    using Key = std::pair<int32_t, int32_t>;
    struct OpponentProjectile {
        Engine::Ref<ProjectileController> Projectile;
        std::string Key;
    };

    Engine::Task<> SpawnOpponentAsync(
        Key key, int32_t senderSlot, std::string templateKey, glm::vec3 position, glm::vec3 direction);
    void ReleaseOpponent(const Engine::Ref<ProjectileController>& projectile, const std::string& templateKey);
    Engine::Ref<FrameBatchService> FrameBatch();
    /// The scene's pentagram space, searched for once.
    Engine::Ref<PentagramSpaceController> PentagramSpace();
    /// A view position and direction as the simulation keeps them: inside the pentagram's space mirrored as that
    /// space maps it, elsewhere on the board's cells. Only X and Y travel.
    std::pair<glm::vec3, glm::vec3> ToSimulation(glm::vec3 position, glm::vec3 direction);
    /// The other way, for a position the sender's slot sent.
    std::pair<glm::vec3, glm::vec3> ToView(
        int32_t senderSlot, Lockstep::FixedVector2 position, Lockstep::FixedVector2 direction);

    int32_t _localPlayerRefIndex = -1;
    int32_t _localPlayerSlot = 0;
    int32_t _nextProjectileId = 0;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    std::map<Key, OpponentProjectile> _opponentProjectiles;
    std::set<Key> _pendingDespawns;
    std::set<Key> _pendingSpawnIds;
    Engine::Ref<FrameBatchService> _frameBatch;
    Engine::Ref<PentagramSpaceController> _pentagramSpace;
    bool _pentagramSpaceSearched = false;
    HeroSkinAppearanceResolver _skinAppearance; // a sender's worn skin may change a skill's projectile
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
