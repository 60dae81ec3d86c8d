#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/SkillGaugeView.h"

#include <glm/vec3.hpp>

namespace Morvane::Template {

class UnitBuffHandler;
class WaveEventChannel;

/// Fires at the first basic attack after its cooldown has run out. The cooldown is the hero's `UltimateGauge` in
/// seconds, shortened for Physical heroes by their cooldown reduction and by the session's skill acceleration. Every
/// client runs the timer from the same attacks; only the authority executes.
class CooldownSkillBase : public BaseSkill, public IGaugeRequirementRefreshable {
public:
    FIELDS(CooldownSkillBase, _gaugePrefab, _gaugeOffset)

    static constexpr int GaugeStepCount = 100;

    /// Restarts the cooldown on every client and executes on the authority; false while cooling or for a skill that
    /// fires itself.
    bool TryExecute(const Engine::Ref<IEnemy>& target);
    void RestartCooldown();
    float CalculateCooldown() const;
    void RefreshGaugeRequirement() override;

    bool IsCooldownReady() const noexcept { return _isReady; }
    float Cooldown() const noexcept { return _cooldown; }
    float Elapsed() const noexcept { return _elapsed; }

protected:
    virtual bool IsManualTrigger() const { return false; }
    virtual void OnTriggerExecute(const Engine::Ref<IEnemy>& target) = 0;
    virtual void OnCooldownActivate() { }
    virtual void OnCooldownReady() { }
    virtual void OnCooldownDeactivate() { }
    virtual void OnCooldownReset() { }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override;

private:
    void HandleIdleChallengeStarted(const int32_t& wave);
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void ResetCooldown();

    Engine::TemplateRef<> _gaugePrefab;
    glm::vec3 _gaugeOffset { 0.0f, -0.5f, 0.0f };

    float _cooldown = 0.0f; // seconds
    float _elapsed = 0.0f; // seconds since the last restart
    bool _isReady = false;
    int _lastGaugeStep = -1; // -1 forces a redraw, GaugeStepCount when ready
    SkillGaugeView _gauge;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
};

/// The total `UltimateCooldown` buff an ultimate skill runs faster by, 0 to 0.9.
float UltimateCooldownBuff(const BaseSkill& skill, const UnitBuffHandler* buffHandler);

} // namespace Morvane::Template
