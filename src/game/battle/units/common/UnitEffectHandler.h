#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/render/Color.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"
#include "game/tables/enums/EDebuffType.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Morvane::Template {

class EffectEventChannel;
class IEffect;

/// Shows what happens to a unit: the hit flash, debuff tints and glow, looping debuff effects above it and the lift
/// while airborne. It only draws; the damage intake and the debuff processors say when.
class UnitEffectHandler final : public Engine::Component {
public:
    FIELDS(UnitEffectHandler, _renderers, _hitEffectDuration, _maxBlendValue, _hitColor, _airborneLiftRoot,
        _airborneHeight, _airborneRiseTime)

    void PlayHitEffect();
    void SetHitEffectBlend(float value);
    void ApplyPropertyBlock();
    void SetDebuffShader(EDebuffType type, bool isActive);
    void SetDebuffEffect(EDebuffType type, bool isActive);
    void SetAirborne(bool active);
    void ReleaseAllEffects();
    bool HasAnyDebuffForEffect(EEffectType effectType) const;
    bool HasAnyDebuffForEffectExcept(EEffectType effectType, EDebuffType exceptType) const;

    /// The effect object each debuff shows above the unit; the other debuffs have none.
    static const std::map<EDebuffType, EEffectType>& DebuffEffectMap();
    static std::optional<EEffectType> DebuffEffectOf(EDebuffType type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class HitFlashes;

    /// One frame's step of the flash: up over the first half of its time, down over the second, then off. False
    /// once it is off.
    bool AdvanceHitFlash();
    /// The flash's blend on every renderer: the whole block after a hit set its colour, the blend alone after that.
    void ShowHitFlash(float value);
    /// Writes into the block the blend that the frames' steps gave the renderers alone.
    void CatchUpBlockBlend();
    Engine::Task<> SpawnEffectDelayedAsync(EEffectType effectType, Engine::CancellationToken token);
    Engine::Task<> LiftAsync(Engine::CancellationToken token);
    Engine::Task<> SinkAsync(Engine::CancellationToken token);
    Engine::Task<> MoveLiftAsync(float from, float to, Engine::CancellationToken token);
    void SetLiftY(float y);
    void HandleEffectSpawned(Engine::Ref<IEffect> effect);
    void UpdateDebuffColor();
    bool FindLiftTarget();
    void CancelLift();

    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    float _hitEffectDuration = 0.2f; // seconds, half up and half down
    float _maxBlendValue = 1;
    Engine::Color _hitColor = Engine::Color::White();
    Engine::Ref<Engine::Node> _airborneLiftRoot;
    float _airborneHeight = 0.6f; // world units
    float _airborneRiseTime = 0.25f; // seconds

    Engine::PropertyBlock _block;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    static constexpr int32_t FlashOver = 3;
    int32_t _flashPass = FlashOver; // 0 rising, 1 falling, FlashOver when off
    float _flashTimer = 0;
    int64_t _flashStepFrame = -1;
    int64_t _flashStartFrame = -1; // the frame whose hit started the flash, while nothing else has been shown since
    bool _flashRunning = false; // among the flashes that step each frame
    bool _flashBlockPending = false; // the renderers have yet to take the block a hit set
    bool _blockBlendBehind = false; // the renderers show `_shownBlend`, which the block has yet to take
    float _shownBlend = 0;
    std::set<EDebuffType> _activeVisualDebuffs;
    std::optional<EDebuffType> _appliedTint;
    bool _hasAppliedTint = false;
    std::set<EDebuffType> _activeEffectDebuffs;
    std::map<EEffectType, Engine::Ref<IEffect>> _activeEffects;
    Engine::Ref<Engine::Node> _liftTarget;
    float _liftBaseY = 0;
    bool _hasLiftBase = false;
    std::optional<Engine::CancellationSource> _liftCts;
};

} // namespace Morvane::Template
