#pragma once

#include "engine/base/Task.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/projectiles/SodaZoneBuffApplier.h"
#include "game/battle/projectiles/SodaZoneCellResolver.h"
#include "game/battle/skills/IBuffAuthority.h"
#include "game/battle/units/common/IUnit.h"

#include <array>
#include <optional>
#include <vector>

namespace Morvane::Template {

class MapCell;
class RandomSodaThrowSkill;

/// The soda of the random soda skill: it is thrown from its hero onto a board cell (or placed there at once) and then
/// holds a zone that gives one buff, by soda type, to whichever hero stands on that cell, following its hero from cell
/// to cell, until the skill ends it. Every client launches its own; only the authority's buff reaches the simulation.
/// Values: 0 soda type, 1 buff rate, 2 hold seconds before the throw, 3 mode (0 thrown, 1 placed, 2 fixed self zone),
/// 4 the skill's activation serial, 5 the hero's entity index; a fixed zone also 6, 7 its board position, 8 its key.
class RandomSodaProjectile final : public ProjectileController, public IUnit, public IBuffAuthority {
public:
    FIELDS(RandomSodaProjectile, _sodaVisuals, _zoneEffects, _arcHeight, _arcSideOffset)

    static constexpr float OccupantPollInterval = 0.1f;
    static constexpr std::array<EBuffType, 5> SodaBuffTypes { EBuffType::Attack, EBuffType::AttackSpeed,
        EBuffType::UltimateCooldown, EBuffType::ManaRecovery, EBuffType::CriticalChance };

    /// Takes the buff off its hero, hides the zone and completes.
    void EndZone();

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }
    bool IsLocalAuthority() const override;

    int SodaType() const noexcept { return _sodaType; }
    bool HasArrived() const noexcept { return _arrived; }
    const Engine::Ref<MapCell>& TargetCell() const noexcept { return _targetCell; }
    const Engine::Ref<IHero>& BuffedHero() const;

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;
    void OnCompleted() override;

private:
    void ResolveTarget(const Engine::Ref<MapCell>& ownerCell);
    void BeginFlight();
    void EnterZonePhase(bool playSound);
    Engine::Task<> ZoneLoopAsync(int32_t generation);
    void FollowOwner();
    void ShowOnly(std::vector<Engine::Ref<Engine::Node>>& nodes, int index);

    std::vector<Engine::Ref<Engine::Node>> _sodaVisuals;
    std::vector<Engine::Ref<Engine::Node>> _zoneEffects;
    float _arcHeight = 1.5f;
    float _arcSideOffset = 1.0f;

    int _sodaType = 0;
    glm::vec3 _targetPosition { 0.0f };
    Engine::Ref<MapCell> _targetCell;
    bool _arrived = false;
    Engine::Ref<RandomSodaThrowSkill> _host;
    int32_t _hostSerial = 0;
    int32_t _hostEntityIndex = 0;
    bool _isFixed = false;
    int32_t _fixedZoneKey = 0;
    std::optional<SodaZoneCellResolver> _cellResolver;
    Engine::Ref<MapCell> _ownerCell;
    glm::vec3 _flightStart { 0.0f };
    glm::vec3 _flightControl { 0.0f };
    float _flightDuration = 0.0f;
    float _flightElapsed = 0.0f;
    bool _flying = false;
    bool _holding = false;
    float _holdRemaining = 0.0f;
    std::optional<SodaZoneBuffApplier> _buffApplier;
};

} // namespace Morvane::Template
