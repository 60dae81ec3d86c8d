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

/// Fires when basic attacks have filled its mana gauge. The maximum is the hero's `UltimateGauge`, lowered for
/// Magical heroes by their mana cost reduction. Every client charges from the same attacks; the authority fires and
/// tells the others, which then show the cast and the mana left.
class ManaSkillBase : public BaseSkill, public IGaugeRequirementRefreshable {
public:
    FIELDS(ManaSkillBase, _gaugePrefab, _gaugeOffset)

    static constexpr int ActionManaTrigger = 100;

    /// One basic attack's worth of mana.
    void ChargeMana();
    /// Restores mana from another skill; amounts below 1 add nothing.
    void AddMana(int amount);
    bool TryExecute(const Engine::Ref<IEnemy>& target);
    /// Fires a full gauge without the automatic rule (skills on a button).
    bool ManualExecute(const Engine::Ref<IEnemy>& target);
    int CalculateMaxMana() const;
    void RefreshGaugeRequirement() override;

    int MaxMana() const noexcept { return _maxMana; }
    int CurrentMana() const noexcept { return _currentMana; }
    bool IsManaFull() const noexcept { return _currentMana >= _maxMana; }

protected:
    virtual bool AutoExecuteOnFull() const { return true; }
    virtual void OnRemoteTriggerReceived() { }
    virtual void OnTriggerExecute(const Engine::Ref<IEnemy>& target) = 0;
    virtual void OnManaActivate() { }
    virtual void OnManaChanged() { }

    void OnActivate() override;
    void OnDeactivate() override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    void Trigger(const Engine::Ref<IEnemy>& target);
    void ResetMana();
    void ShowMana();
    void HandleIdleChallengeStarted(const int32_t& wave);
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);

    Engine::TemplateRef<> _gaugePrefab;
    glm::vec3 _gaugeOffset { 0.0f, -0.5f, 0.0f };

    int _maxMana = 0;
    int _currentMana = 0;
    float _manaAccumulator = 0.0f; // the fraction of a point carried between attacks
    SkillGaugeView _gauge;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
};

} // namespace Morvane::Template
