#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/enemies/damage/EnemyDamageBonusResolver.h"
#include "game/battle/units/enemies/damage/EnemyDamageSender.h"
#include "game/battle/units/enemies/damage/EnemyHpLedger.h"
#include "game/battle/units/enemies/damage/HpRatioFloatingTracker.h"
#include "game/tables/enums/EEnemyType.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>

namespace Morvane::Template {

class EffectEventChannel;
class EnemyEventChannel;
class EnemyMover;
class EnemyDamageFloatingPresenter;
class ISoundService;
class UnitEffectHandler;
class EnemyDebuffHandler;
struct DamageInfo;
struct EnemyInfo;
struct EnemyData;

/// An enemy's end of the combat path. A hit is priced here and sent to the simulation, which alone lowers HP; the
/// simulation's answer then updates the HP shown, the flash, the number and the sound on every client.
class EnemyStatHandler final : public Engine::Component {
public:
    FIELDS(EnemyStatHandler)

    static constexpr float FloatingCallInterval = 0.05f; // seconds, unscaled

    Engine::Event<int64_t, int64_t> OnHpChanged; // current, max
    Engine::Event<glm::vec2> OnHit; // enemy position minus hit position
    Engine::Event<> OnDeath;

    float Defense() const { return _defense; }
    int64_t MaxHp() const { return _hpLedger.MaxHp(); }
    int64_t CurrentHp() const { return _hpLedger.CurrentHp(); }
    EEnemyType EnemyType() const { return _enemyType; }
    /// The predicted frame's HP, before the simulation's answer to a hit has arrived.
    int64_t GetLatestCurrentHp() const;

    void Initialize(const EnemyInfo& info, const EnemyData& data);
    /// Prices a hit and sends it; only the authority of the attacking slot calls it.
    void TakeDamage(const DamageInfo& info);
    /// The same for the view's linked `entity`, which its controller keeps so that a hit need not ask the mover.
    void TakeDamage(const DamageInfo& info, Lockstep::EntityHandle entity);
    /// The same for an `attacker` the caller has already looked up (`AttackerOf(info)`), as a shot that hits many
    /// times keeps its owner's.
    void TakeDamage(const DamageInfo& info, Lockstep::EntityHandle entity, const DamageAttacker& attacker);
    /// Shows a hit the simulation confirmed; `hitPosition` in view space.
    void OnViewDamage(float damage, int64_t remainHp, bool isCritical, const glm::vec2& hitPosition);
    void OnViewDeath();
    void SpawnHitEffect(const DamageInfo& info);
    void HitSound();

protected:
    void OnCreate() override;

private:
    glm::vec3 EnemyPosition() const;

    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<UnitEffectHandler> _unitEffectHandler;
    Engine::Ref<EnemyDebuffHandler> _debuffHandler;
    Engine::Ref<EnemyMover> _mover;
    Engine::Owned<EnemyDamageFloatingPresenter> _damageFloatingPresenter;
    EnemyHpLedger _hpLedger;
    HpRatioFloatingTracker _hpRatioTracker;
    std::optional<EnemyDamageBonusResolver> _bonusResolver;
    std::optional<EnemyDamageSender> _damageSender;
    float _defense = 0;
    EEnemyType _enemyType = EEnemyType::None;
    double _lastFloatingTime = std::numeric_limits<float>::lowest();
};

} // namespace Morvane::Template
