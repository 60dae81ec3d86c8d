#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/units/common/UnitSpriteVisibility.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

class HeroController;
class MonkeyCloudProjectile;

/// The monkey's ultimate: the hero turns to stone and rides a cloud that patrols its player's road and strikes what
/// it meets. The authority rolls the cloud's seed and tells every client, whose own cloud then flies the same path.
/// Values: 0 patrol seconds, 1 damage per hit in percent of attack, 2 seconds an airborne contact adds, 3 bonus
/// damage on airborne enemies in percent of attack.
class MonkeyCloudSkill final : public RowProjectileSkill<CooldownSkillBase> {
public:
    FIELDS(MonkeyCloudSkill, _stoneObject, _vanishDelay)

    static constexpr int32_t ActionCloudStart = 0;
    static constexpr int32_t ActionCloudExtend = 1;

    struct StartPayload {
        int32_t Seed = 0;
        float Duration = 0.0f; // seconds, in tenths
    };

    /// The struck enemy's position, on the client that owns the cloud.
    Engine::Event<glm::vec3> OnCloudAttack;

    bool RequiresTarget() const override { return false; }
    const Engine::Ref<MonkeyCloudProjectile>& ActiveCloud() const noexcept { return _activeCloud; }
    bool IsUltimateActive() const noexcept { return _isUltimateActive; }

    void RegisterCloud(Engine::Ref<MonkeyCloudProjectile> cloud) { _activeCloud = std::move(cloud); }
    void NotifyCloudAttack(glm::vec3 hitPosition) { OnCloudAttack.Raise(hitPosition); }
    void NotifyCloudExtended(float seconds);
    void NotifyCloudReturned(const Engine::Ref<MonkeyCloudProjectile>& cloud);

    /// The seed in the high half, the duration in tenths of a second (half to even, at most 65535) in the low half.
    static int32_t PackStartPayload(int32_t seed, float duration);
    static StartPayload UnpackStartPayload(int32_t payload);

protected:
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    Engine::Task<> RideAsync(float duration, int32_t seed, Engine::CancellationToken token);
    void StartRide(float duration, int32_t seed);
    void SpawnCloud(float duration, int32_t seed);
    void EndUltimate();

    Engine::Ref<Engine::Node> _stoneObject; // shown in the hero's place during the ride
    float _vanishDelay = 0.5f; // seconds of game time

    float _damageRate = 0.0f;
    bool _isUltimateActive = false;
    Engine::Ref<MonkeyCloudProjectile> _activeCloud;
    Engine::Ref<HeroController> _heroView;
    int32_t _playerIndex = -1;
    UnitSpriteVisibility _visibility;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
