/*
 * Packs soda zones into lists of floats and fires them as local projectiles. Thrown and restored
 * zones share Fire and its spawn point, differing in the mode they send, while fixed zones add
 * their cell position and key. A throw also starts a shake sound that runs on its own timer.
 * Everything ends in Launch, which builds the request.
 */
#include "game/battle/skills/impl/SodaThrowLauncher.h"

#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/view/FirePointHelper.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

namespace {
// The number itself is sent as a float, as the fourth entry of the projectile's values, so
// renumbering changes what the projectile receives.
enum class SodaZoneMode { Throw = 0, Restore = 1, FixedSelf = 2 };
}

SodaThrowLauncher::SodaThrowLauncher(Engine::Owned<ProjectileManager> projectileManager, Engine::Ref<IUnit> owner,
    int ownerPlayerIndex, std::string projectileKey, float spawnDelay, glm::vec3 spawnOffset, float throwInterval)
    : _projectileManager(std::move(projectileManager))
    , _soundService(GlobalServiceLocator::Instance().Get<ISoundService>())
    , _owner(std::move(owner))
    , _ownerPlayerIndex(ownerPlayerIndex)
    , _projectileKey(std::move(projectileKey))
    , _spawnDelay(spawnDelay)
    , _spawnOffset(spawnOffset)
    , _throwInterval(throwInterval)
{
}

void SodaThrowLauncher::Throw(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex,
    DamageInfo damageInfo, Engine::CancellationToken token)
{
    // Sound and projectile start as separate tasks, so the sound's delay does not hold back the
    // throw. The same token covers both waits.
    ShakeSoundAsync(token).Forget();
    // A delay of zero or less fires within this call, without creating a task.
    if (_spawnDelay > 0.0f)
        DelayedThrowAsync(sodaIndex, buffRate, activationSerial, heroEntityIndex, std::move(damageInfo), token)
            .Forget();
    else
        Fire(sodaIndex, buffRate, activationSerial, heroEntityIndex, damageInfo, false);
}

Engine::Task<> SodaThrowLauncher::ShakeSoundAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(ShakeSfxDelay, token);
    // The token covers the wait above but is not handed to the playback.
    if (_soundService)
        co_await _soundService->PlayAsync(ESoundType::SFX_Hero_SparklingBear_Shake);
}

// Takes the damage info by value because the coroutine outlives the call that started it, and a
// reference could dangle after the wait. The spawn position is read in Fire, after the delay, so
// it follows an owner that moved in the meantime.
Engine::Task<> SodaThrowLauncher::DelayedThrowAsync(int sodaIndex, float buffRate, int activationSerial,
    int heroEntityIndex, DamageInfo damageInfo, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_spawnDelay, token);
    Fire(sodaIndex, buffRate, activationSerial, heroEntityIndex, damageInfo, false);
}

void SodaThrowLauncher::Restore(
    int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex, const DamageInfo& damageInfo)
{
    Fire(sodaIndex, buffRate, activationSerial, heroEntityIndex, damageInfo, true);
}

void SodaThrowLauncher::Fire(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex,
    const DamageInfo& damageInfo, bool restore)
{
    const auto mode = static_cast<float>(restore ? SodaZoneMode::Restore : SodaZoneMode::Throw);
    // Order matters: index, rate, interval, mode, activation serial, hero entity. PlaceFixed
    // repeats these six places and appends its own after them.
    Launch(GetSpawnPosition(),
        { static_cast<float>(sodaIndex), buffRate, _throwInterval, mode, static_cast<float>(activationSerial),
            static_cast<float>(heroEntityIndex) },
        damageInfo);
}

void SodaThrowLauncher::PlaceFixed(int sodaIndex, float buffRate, int activationSerial, int heroEntityIndex,
    int zoneKey, glm::vec2 cellPosition, const DamageInfo& damageInfo)
{
    const auto owner = _owner ? _owner->GetTransform() : Engine::Ref<Engine::Node>();
    // The projectile spawns at the owner, or at the origin without one. The cell position travels
    // separately as entries 6 and 7 counted from zero, followed by the zone key as entry 8. The
    // throw interval is 0 because nothing is thrown.
    Launch(owner ? owner->Position() : glm::vec3(0.0f),
        { static_cast<float>(sodaIndex), buffRate, 0.0f, static_cast<float>(SodaZoneMode::FixedSelf),
            static_cast<float>(activationSerial), static_cast<float>(heroEntityIndex), cellPosition.x, cellPosition.y,
            static_cast<float>(zoneKey) },
        damageInfo);
}

void SodaThrowLauncher::Launch(glm::vec3 position, std::vector<float> values, const DamageInfo& damageInfo)
{
    // Without a manager the launch is dropped silently.
    if (!_projectileManager)
        return;
    ProjectileRequest request;
    request.ProjectileKey = _projectileKey;
    request.SpawnPosition = position;
    request.DamageInfo = damageInfo;
    request.IsLocal = true;
    request.Values = std::make_shared<const std::vector<float>>(std::move(values));
    _projectileManager->Fire(request); // skill index 0: not synchronised
}

// Mirrors the sideways offset when the ally's facing node has a negative x scale, and turns the y
// offset by the team direction. An offset of (0.5, 1, 0) on a mirrored ally whose team direction
// is -1 becomes (-0.5, -1, 0), added to the owner's position. Without an owner the base is the
// origin.
glm::vec3 SodaThrowLauncher::GetSpawnPosition() const
{
    glm::vec3 offset = _spawnOffset;
    if (const auto ally = Engine::RefCast<IAllyUnit>(_owner))
        if (const auto facing = ally->GetFacingTarget(); facing && facing->LocalScale().x < 0.0f)
            offset.x = -offset.x;
    const auto owner = _owner ? _owner->GetTransform() : Engine::Ref<Engine::Node>();
    const glm::vec3 base = owner ? owner->Position() : glm::vec3(0.0f);
    return base + glm::vec3(offset.x, offset.y * FirePointHelper::GetTeamDirectionY(_ownerPlayerIndex), offset.z);
}

} // namespace Morvane::Template
