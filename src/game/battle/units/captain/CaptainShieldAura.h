/*
 * Declares the component that ties one looping step of state, shield up or down, to one effect
 * instance, using the enemy channel as input and the effect channel as output.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class EffectEventChannel;
class EnemyEventChannel;
class IEffect;

/// Shows a shield effect around the captain while the match's shield is up.
class CaptainShieldAura final : public Engine::Component {
public:
    FIELDS(CaptainShieldAura, _effectType, _offset)

    void Initialize(EEffectType effectType, const glm::vec3& offset);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void Subscribe();
    void Sync();
    void HandleLifeChanged(int32_t current, int32_t shield, int32_t max);
    void SetShieldActive(bool active);
    void Spawn();
    void HandleSpawned(Engine::Ref<IEffect> effect);
    void Remove();

    EEffectType _effectType = EEffectType::Effect_Buff_Spell_Shield;
    glm::vec3 _offset { 0, 0, 0 };
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<IEffect> _aura;
    // The last shield state acted on, not proof that an effect exists: the spawn may still be
    // pending.
    bool _shieldActive = false;
    // True from the spawn request until its callback; blocks a second request.
    bool _spawnPending = false;
    bool _initialized = false;
    // Keeps Initialize and OnEnable from subscribing twice.
    bool _subscribed = false;
};

} // namespace Morvane::Template
