#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/battle/skills/controls/HammerEnhanceUIHandler.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/skills/impl/HammerEnhanceTable.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/effects/EEffectType.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class IAnimatorOverrideHost;
class IHeroSkillCostService;
class UnitBuffHandler;

enum class EEnhanceResult : int32_t { Success = 0, Fail = 1, Destroy = 2, Repair = 3, DestroyProtected = 4 };
ENUM_NAMES(EEnhanceResult, Success, Fail, Destroy, Repair, DestroyProtected)

/// The hammer as an upgrade gamble. The owner's player pays coins at the control over the hero for an attempt to
/// raise its level; each level held adds attack, and a success adds a short extra buff. A failed attempt may break the
/// hammer instead: the level falls to 0 and the hero stops attacking until it is repaired with magic stones, unless a
/// protection charge absorbs the break. The authority rolls and plays the attempt and tells the other clients the
/// outcome. Values: 0 buff seconds, 1 buff attack in percent, 2 repair cost in magic stones (truncated), 3 success
/// chance bonus in percentage points, 4 chance in percent that a success gains two levels, 5 coin discount in percent.
class HammerEnhanceSkill final : public PassiveSkillBase, public IBuffSkill, public ISkillResultPending, public IUnit {
public:
    FIELDS(HammerEnhanceSkill, _enhanceTable, _enhanceUIPrefab, _uiOffset, _animOverrideLevel,
        _enhancedOverrideController, _chargingEffectType, _successEffectType, _failEffectType, _maxEnhanceEffectType,
        _chargingDuration, _resultDuration)

    static constexpr int DoubleStepCount = 2;
    static constexpr int32_t ActionSuccess = 0;
    static constexpr int32_t ActionDestroy = 1;
    static constexpr int32_t ActionDestroyProtected = 2;
    static constexpr int32_t ActionRepair = 3;
    static constexpr int32_t ActionFail = 4;

    /// A protection: answers whether it absorbs one break.
    using DestroyProtection = std::function<bool()>;

    Engine::Event<int> OnEnhanceLevelChanged;
    Engine::Event<EEnhanceResult> OnEnhanceResultChanged;

    int CurrentLevel() const noexcept { return _currentLevel; }
    int MaxLevel() const noexcept { return _enhanceTable.MaxLevel(); }
    bool IsDestroyed() const noexcept { return _isDestroyed; }
    bool IsResultPending() const override { return _isEnhancing; }
    int GetCurrentCost() const;
    int GetRepairCost() const noexcept { return _repairCost; }
    float GetSuccessRate(const EnhanceEntry& entry) const;
    float GetDestroyRate(const EnhanceEntry& entry) const;
    float GetDisplaySuccessRate(const EnhanceEntry& entry) const;
    int DiscountedCost(const EnhanceEntry& entry) const;
    /// The outcome of a draw `r` against the entry: success, destruction or failure.
    EEnhanceResult Judge(const EnhanceEntry& entry, float r) const;

    /// Returns a handle; dropping it (or `UnregisterDestroyProtection`) withdraws the protection.
    std::shared_ptr<DestroyProtection> RegisterDestroyProtection(DestroyProtection protection);
    void UnregisterDestroyProtection(const std::shared_ptr<DestroyProtection>& protection);

    /// A tap on the control.
    void HandleEnhanceClicked();
    void ApplyBotEnhanceSuccess(int steps);
    void ApplyBotEnhanceDestroy();
    BuffInfo GetBuffInfo() const override;
    void SetUIVisible(bool visible) override { _uiHandler ? _uiHandler->SetFocusAreaVisible(visible) : void(); }
    const HammerEnhanceTable& Table() const noexcept { return _enhanceTable; }

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    void TryEnhance();
    void TryRepair();
    Engine::Task<> AttemptAsync(EEnhanceResult result, int steps, Engine::CancellationToken token);
    Engine::Task<> TemporaryBuffAsync(Engine::CancellationToken token);
    void ApplySuccess(int steps);
    void ApplyFail();
    void ApplyDestroy();
    bool OfferDestroyToProtections();
    void ApplyPermanentAttackBonus();
    void ApplyAnimationOverrideIfNeeded();
    void SetAttackDisabled(bool disabled);
    void PersistEnhanceLevel() const;
    bool IsUserOwnedHero() const;
    void RestoreAfterRejoin();
    void RefreshUI();
    void HandleBalanceChanged() { _balanceRefresh.Request<HammerEnhanceSkill, &HammerEnhanceSkill::RefreshUI>(*this); }
    HammerEnhanceUIState BuildUIState() const;
    void ShowResultEffect(EEffectType type);
    Engine::Ref<Engine::Node> OwnerTransform() const;

    HammerEnhanceTable _enhanceTable;
    Engine::TemplateRef<> _enhanceUIPrefab;
    glm::vec3 _uiOffset { 0.0f, -0.5f, 0.0f };
    int _animOverrideLevel = 15;
    std::string _enhancedOverrideController; // an animator controller key; empty restores the default set
    EEffectType _chargingEffectType = EEffectType::Effect_Skill_Thor_Charging;
    EEffectType _successEffectType = EEffectType::Effect_Skill_Thor_Success;
    EEffectType _failEffectType = EEffectType::Effect_Skill_Thor_Fail;
    EEffectType _maxEnhanceEffectType = EEffectType::None;
    float _chargingDuration = 1.0f; // seconds of frame time
    float _resultDuration = 0.5f; // seconds of frame time

    float _buffDuration = 0.0f;
    float _buffAttackRate = 0.0f;
    int _repairCost = 0;
    float _enhanceRateBonus = 0.0f;
    float _doubleStepChance = 0.0f;
    float _costDiscountRate = 0.0f;

    int _currentLevel = 0;
    bool _isDestroyed = false;
    bool _isEnhancing = false;
    int _tempBuffId = 0;
    std::optional<Engine::CancellationSource> _cts;
    Engine::Owned<HammerEnhanceUIHandler> _uiHandler;
    Engine::Ref<IHeroSkillCostService> _costService;
    OnceAfterDelivery _balanceRefresh;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<IAnimatorOverrideHost> _animHost;
    Engine::Ref<Engine::Node> _ownerTransform;
    SkillEffect _chargingEffect;
    SkillEffect _maxEnhanceEffect;
    std::vector<std::shared_ptr<DestroyProtection>> _destroyProtections;
};

} // namespace Morvane::Template
