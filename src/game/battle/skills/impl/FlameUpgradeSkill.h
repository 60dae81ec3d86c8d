#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/effects/EEffectType.h"

#include <glm/vec3.hpp>

namespace Morvane::Template {

class EffectEventChannel;
class FlameUpgradeUIHandler;
class IHeroSkillCostService;
class UnitBuffHandler;
class UserInGameModel;

/// Upgraded level by level with magic stones on a panel over the hero. The level sets a flame that hits whatever the
/// hero's other skills fire at with an HP-ratio burn, and an attack buff on the hero itself. The level is the
/// authority's, synced, and kept for a rejoin. Values: 0 base HP rate and 2 HP rate per level (percent), 1 most levels,
/// 3 magic stones per upgrade, 4 starting level, 5 attack rate per level (percent).
class FlameUpgradeSkill final : public PassiveSkillBase, public ISkillFireSyncSkill, public IUnit {
public:
    FIELDS(FlameUpgradeSkill, _upgradeUIPrefab, _uiOffset, _successEffectType)

    static constexpr int32_t ActionUpgrade = 0;
    static constexpr int32_t ActionInitLevel = 1;
    static constexpr float HpRatioDebuffDuration = 1.0f;

    Engine::Event<int> OnUpgradeLevelChanged;

    bool RequiresTarget() const override { return false; }
    int CurrentLevel() const noexcept { return _currentLevel; }
    int MaxLevel() const noexcept { return _maxLevel; }
    float CurrentTotalRate() const noexcept { return _currentTotalRate; }

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

    void OnSkillFireSync(const Engine::Ref<IEnemy>& target) override;
    void SetUIVisible(bool visible) override;
    /// The player's press on the panel's button.
    void HandleUpgradeClicked();
    /// The bot's upgrade: it pays itself; nothing is synced, kept or shown.
    void ApplyBotUpgrade();

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    /// A level another client told, clamped to the range; applied only when it differs.
    void ApplyRemoteLevel(int level);
    void ApplyLevel(int level);
    void ApplyAttackBonus();
    void RefreshUI();
    void HandleCurrencyChanged() { _balanceRefresh.Request<FlameUpgradeSkill, &FlameUpgradeSkill::RefreshUI>(*this); }
    void PlaySuccessEffect();
    bool IsUserOwnedHero() const;
    void PersistUpgradeLevel() const;
    void TryRestoreUpgradeLevel();

    Engine::TemplateRef<> _upgradeUIPrefab;
    glm::vec3 _uiOffset { 0.0f, -0.5f, 0.0f };
    EEffectType _successEffectType = EEffectType::None;

    float _baseMaxHpRate = 0.0f;
    int _maxLevel = 0;
    float _ratePerLevel = 0.0f;
    int _upgradeCost = 0;
    int _startLevel = 0;
    float _attackRatePerLevel = 0.0f;
    int _currentLevel = 0;
    float _currentTotalRate = 0.0f;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<IHeroSkillCostService> _costService;
    OnceAfterDelivery _balanceRefresh;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Owned<FlameUpgradeUIHandler> _uiHandler;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};

} // namespace Morvane::Template
