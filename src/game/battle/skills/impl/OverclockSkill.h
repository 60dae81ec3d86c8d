#pragma once

#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/families/HeroFormButtonSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <string>

namespace Morvane::Template {

class OverclockUIHandler;

/// The evolution gamble: one free press on the button over the hero rolls the chance. On success the hero evolves
/// into its target; on failure a blast bursts from it and it leaves the board, unless a second roll revives it as a
/// fresh copy of itself. Values: 0 success chance in percent, 1 blast damage in percent of attack, 2 the hero index
/// to evolve into, 3 revive chance in percent.
class OverclockSkill final : public RowProjectileSkill<HeroFormButtonSkillBase> {
public:
    FIELDS(OverclockSkill, _overclockUIPrefab, _successStateName, _failStateName)

    static constexpr int ReviveFlag = 1;

    void SetUIVisible(bool visible) override;
    void HandleOverclockClicked();
    bool IsUsed() const noexcept { return _isUsed; }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void RefreshUI();
    void CompleteOverclock();
    void HandleEvolveSuccess();
    void HandleEvolveFail();
    void FireFailProjectile();
    void SendReviveCommand();
    void RecordAttempt() const;

    Engine::TemplateRef<> _overclockUIPrefab;
    std::string _successStateName = "Overclock_Success";
    std::string _failStateName = "Overclock_Fail";

    float _evolveChance = 0.0f;
    float _evolveChancePercent = 0.0f;
    float _failDamageRate = 0.0f;
    int _targetHeroIndex = 0;
    float _reviveChance = 0.0f;
    bool _isUsed = false;
    bool _pendingSuccess = false;
    bool _pendingRevive = false;
    Engine::Owned<OverclockUIHandler> _uiHandler;
};

} // namespace Morvane::Template
