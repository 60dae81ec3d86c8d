#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Morvane::Template {

class HeroController;
class IAnimationStatePlayer;
class ISoundService;
class OverclockUIHandler;

/// The evolution gamble: one free press on the button over the hero rolls the chance. On success the hero evolves
/// into its target; on failure a blast bursts from it and it leaves the board, unless a second roll revives it as a
/// fresh copy of itself. Values: 0 success chance in percent, 1 blast damage in percent of attack, 2 the hero index
/// to evolve into, 3 revive chance in percent.
class OverclockSkill final : public PassiveSkillBase, public IProjectileSkill, public ISkillResultPending {
public:
    FIELDS(OverclockSkill, _overclockUIPrefab, _uiOffset, _successStateName, _failStateName, _processDelay)

    static constexpr int ReviveFlag = 1;

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }
    bool IsResultPending() const override { return _isPlayingAnim; }
    void SetUIVisible(bool visible) override;
    void HandleOverclockClicked();
    bool IsUsed() const noexcept { return _isUsed; }

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void RefreshUI();
    void CompleteOverclock();
    void HandleEvolveFail();
    void FireFailProjectile();
    void RecordAttempt() const;

    Engine::TemplateRef<> _overclockUIPrefab;
    glm::vec3 _uiOffset { 0.0f, -0.5f, 0.0f };
    std::string _successStateName = "Overclock_Success";
    std::string _failStateName = "Overclock_Fail";
    float _processDelay = 0.5f; // seconds of game time

    float _evolveChance = 0.0f;
    float _evolveChancePercent = 0.0f;
    float _failDamageRate = 0.0f;
    int _targetHeroIndex = 0;
    float _reviveChance = 0.0f;
    bool _isUsed = false;
    bool _isPlayingAnim = false;
    bool _pendingSuccess = false;
    bool _pendingRevive = false;
    std::optional<Engine::CancellationSource> _cts;
    Engine::Owned<OverclockUIHandler> _uiHandler;
    Engine::Ref<HeroController> _heroController;
    Engine::Ref<IAnimationStatePlayer> _animController;
    Engine::Ref<ISoundService> _soundService;
};

} // namespace Morvane::Template
