#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/units/common/DamageInfo.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Morvane::Template {

class ISoundService;
class IUnit;
class ProjectileManager;

/// Puts the soda hero's zones into the world: the thrown main zone with its shake sound, the main zone placed again
/// without a throw on a restore, and the fixed self zones. Soda projectiles carry no skill index: every client launches
/// its own, and the projectile decides whether its buff counts.
class SodaThrowLauncher final : public Engine::Object {
public:
    static constexpr float ShakeSfxDelay = 0.4f; // game seconds from the throw to the shake sound

    SodaThrowLauncher(Engine::Owned<ProjectileManager> projectileManager, Engine::Ref<IUnit> owner,
        int ownerPlayerIndex, std::string projectileKey, float spawnDelay, glm::vec3 spawnOffset, float throwInterval);

    void Throw(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex, DamageInfo damageInfo,
        Engine::CancellationToken token);
    void Restore(
        int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex, const DamageInfo& damageInfo);
    void PlaceFixed(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex, int zoneKey,
        glm::vec2 cellPosition, const DamageInfo& damageInfo);
    glm::vec3 GetSpawnPosition() const;

private:
    void Fire(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex, const DamageInfo& damageInfo,
        bool restore);
    Engine::Task<> ShakeSoundAsync(Engine::CancellationToken token);
    Engine::Task<> DelayedThrowAsync(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex,
        DamageInfo damageInfo, Engine::CancellationToken token);
    void Launch(glm::vec3 position, std::vector<float> values, const DamageInfo& damageInfo);

    Engine::Owned<ProjectileManager> _projectileManager;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<IUnit> _owner;
    int _ownerPlayerIndex = -1;
    std::string _projectileKey;
    float _spawnDelay = 0.0f;
    glm::vec3 _spawnOffset { 0.0f };
    float _throwInterval = 0.0f;
};

} // namespace Morvane::Template
