/*
 * Keeps one level that drives two effects: an HP-ratio debuff shot fired alongside other skills,
 * and an attack buff on the hero. OnPassiveActivate reads the values and wires the panel; OnEquip
 * relies on those fields when it restores a kept level and applies the buff. After that the level
 * moves by a paid click, a bot upgrade or a synced message. Every such change recomputes the total
 * rate, reapplies the buff, raises OnUpgradeLevelChanged and refreshes the panel, but only the
 * paid click spends stones and saves the level.
 */
#include "game/battle/skills/impl/FlameUpgradeSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/controls/FlameUpgradeUIHandler.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(FlameUpgradeSkill);

void FlameUpgradeSkill::OnPassiveActivate()
{
    _baseMaxHpRate = GetSkillLevelValue(0) / 100.0f;
    _maxLevel = Engine::TruncateToInt(GetSkillLevelValue(1));
    _ratePerLevel = GetSkillLevelValue(2) / 100.0f;
    _upgradeCost = Engine::TruncateToInt(GetSkillLevelValue(3));
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. A start level of 7 with 5 levels at most becomes 5.
    _startLevel = std::clamp(Engine::TruncateToInt(GetSkillLevelValue(4)), 0, std::max(0, _maxLevel));
    _attackRatePerLevel = GetSkillLevelValue(5) / 100.0f;
    _currentLevel = _startLevel;
    // Rates are fractions here: a base of 2 percent plus 0.5 percent per level gives 0.02 + 0.005
    // * 3 = 0.035 at level 3.
    _currentTotalRate = _baseMaxHpRate + _ratePerLevel * static_cast<float>(_currentLevel);

    Engine::Ref<WorldUIEventChannel> worldUI;
    if (EventHub::HasInstance()) {
        worldUI = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    }
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _userInGameModel = user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>();
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    _uiHandler = Engine::New<FlameUpgradeUIHandler>(
        worldUI, _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    // Both events are subscribed before RequestUI below, so a panel that becomes ready at once
    // still gets its first RefreshUI.
    _uiHandler->OnUpgradeClicked().Subscribe(this, &FlameUpgradeSkill::HandleUpgradeClicked);
    _uiHandler->OnUIReady.Subscribe(this, &FlameUpgradeSkill::RefreshUI);
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &FlameUpgradeSkill::HandleCurrencyChanged);
    if (_context.Owner)
        _uiHandler->RequestUI(_upgradeUIPrefab, _context.Owner->GetTransform(), _uiOffset);
    PreloadProjectile();
    ListenSkillInteractions(true);
}

void FlameUpgradeSkill::OnPassiveDeactivate()
{
    if (_costService)
        _costService->OnBalanceChanged().Unsubscribe(this, &FlameUpgradeSkill::HandleCurrencyChanged);
    // Cancelled after the unsubscribe, so no later balance change can request another refresh.
    _balanceRefresh.Cancel();
    if (_uiHandler) {
        // The handlers come off before Release and before the reference is dropped, as the events
        // belong to the UI handler.
        _uiHandler->OnUpgradeClicked().Unsubscribe(this, &FlameUpgradeSkill::HandleUpgradeClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &FlameUpgradeSkill::RefreshUI);
        _uiHandler->Release();
        _uiHandler = {};
    }
    ListenSkillInteractions(false);
}

void FlameUpgradeSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    const auto node = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    // Without an owner, a node or a handler on it this stays null, and ApplyAttackBonus then does
    // nothing.
    _buffHandler = node ? node->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    // The restore comes before the sync command below, so the level sent is the restored one and
    // not the starting one.
    if (_context.IsRejoinRestore)
        TryRestoreUpgradeLevel();
    // Needed even after a restore attempt: a starting level above 0 must give its buff when
    // nothing was restored.
    ApplyAttackBonus();
    if (_currentLevel > 0)
        SendSyncCommand(ActionInitLevel, _currentLevel);
}

void FlameUpgradeSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    // The buff is removed under the same source that ApplyAttackBonus gave it, this skill seen as
    // an IUnit.
    if (_buffHandler)
        _buffHandler->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(Engine::Ref<FlameUpgradeSkill>(this)));
    _buffHandler = {};
}

void FlameUpgradeSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void FlameUpgradeSkill::HandleUpgradeClicked()
{
    // TrySpend stands last because it takes the stones: the authority, level and service checks
    // must pass first. A failed payment leaves the level as it was.
    if (!IsLocalAuthority() || _currentLevel >= _maxLevel || !_costService
        || !_costService->TrySpend(EResourceKind::MagicStone, _upgradeCost, {}))
        return;
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            recorder->Record(EBattleActionType::HeroInteraction, _context.OwnerHeroBaseIdx, _context.SkillIndex);
    _currentLevel += 1;
    HeroUseMissionCounter::Count(_context);
    // Saves _currentLevel, so it has to follow the increment.
    PersistUpgradeLevel();
    // Updated before the event is raised, so a listener that reads CurrentTotalRate gets the rate
    // of the new level.
    _currentTotalRate = _baseMaxHpRate + _ratePerLevel * static_cast<float>(_currentLevel);
    ApplyAttackBonus();
    OnUpgradeLevelChanged.Raise(_currentLevel);
    RefreshUI();
    PlaySuccessEffect();
    // Sends the resulting level, not a step of one, so a repeated message leaves the receiver at
    // the same level.
    SendSyncCommand(ActionUpgrade, _currentLevel);
}

void FlameUpgradeSkill::ApplyBotUpgrade()
{
    if (_currentLevel >= _maxLevel)
        return;
    // Goes through ApplyLevel, so the rate, buff and event follow as they do for a paid upgrade.
    ApplyLevel(_currentLevel + 1);
}

void FlameUpgradeSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority sets its level itself and ignores what is told from outside.
    if (IsLocalAuthority())
        return;
    if (interaction.ActionKind != ActionUpgrade && interaction.ActionKind != ActionInitLevel)
        return;
    // Only an upgrade plays the effect; an initial level is taken over without it. The effect does
    // not depend on the level actually changing.
    if (interaction.ActionKind == ActionUpgrade)
        PlaySuccessEffect();
    ApplyRemoteLevel(interaction.IntPayload);
}

void FlameUpgradeSkill::ApplyRemoteLevel(int level)
{
    // With 5 levels at most, a told level of 9 becomes 5 and a negative one becomes 0.
    const int clamped = std::clamp(level, 0, std::max(0, _maxLevel));
    if (clamped != _currentLevel)
        ApplyLevel(clamped);
}

// Does no range check of its own; each caller bounds the level before passing it. The rate and
// buff are brought up to date before listeners hear of the new level.
void FlameUpgradeSkill::ApplyLevel(int level)
{
    _currentLevel = level;
    _currentTotalRate = _baseMaxHpRate + _ratePerLevel * static_cast<float>(_currentLevel);
    ApplyAttackBonus();
    OnUpgradeLevelChanged.Raise(_currentLevel);
    RefreshUI();
}

void FlameUpgradeSkill::ApplyAttackBonus()
{
    if (!_buffHandler)
        return;
    const Engine::Ref<IUnit> self(Engine::Ref<FlameUpgradeSkill>(this));
    // The whole bonus for the level, not the last step: 5 percent per level at level 3 gives 0.15.
    // At level 0 the product is 0 and the buff is removed instead.
    const float bonus = _attackRatePerLevel * static_cast<float>(_currentLevel);
    if (bonus <= 0.0f) {
        _buffHandler->RemoveBuff(EBuffType::Attack, self);
        return;
    }
    _buffHandler->ApplyBuff(self, BuffInfo::SelfAttack(bonus));
}

void FlameUpgradeSkill::OnSkillFireSync(const Engine::Ref<IEnemy>& target)
{
    const std::string& key = GetSkillData().ProjectileKey;
    // A total rate of 0 or less fires nothing, so a skill with no base rate starts to burn only
    // once a level adds to it.
    if (!target || _currentTotalRate <= 0.0f || key.empty() || !Projectiles())
        return;
    ProjectileRequest request;
    request.ProjectileKey = key;
    request.SpawnPosition = GetFirePosition();
    request.DamageInfo = CreateDamageInfo(0);
    request.IsLocal = _context.IsLocalOwner;
    request.DebuffInfo.Type = EDebuffType::HpRatioDamage;
    request.DebuffInfo.Duration = HpRatioDebuffDuration;
    // The hero's HP-ratio bonus is worked in at each shot, while _currentTotalRate keeps the plain
    // rate.
    request.DebuffInfo.Value0 = _context.ApplyHpRatioDamageBonus(_currentTotalRate);
    // The values are floats, so the damage type travels as its number in Value1; ValueCount of 2
    // covers both.
    request.DebuffInfo.Value1 = static_cast<float>(static_cast<int32_t>(GetSkillData().DamageType));
    request.DebuffInfo.ValueCount = 2;
    request.DebuffInfo.Stack = 1;
    request.DebuffInfo.MaxStack = 1;
    request.SkillIndex = _context.SkillIndex;
    Projectiles()->FireAtTarget(request, target);
}

void FlameUpgradeSkill::RefreshUI()
{
    if (!_uiHandler)
        return;
    FlameUpgradeUIState state;
    state.CurrentLevel = _currentLevel;
    state.MaxLevel = _maxLevel;
    state.IsMaxLevel = _currentLevel >= _maxLevel;
    // False at the top level or without a cost service, whatever the balance is.
    state.CanAfford
        = !state.IsMaxLevel && _costService && _costService->CanAfford(EResourceKind::MagicStone, _upgradeCost);
    state.UpgradeCost = _upgradeCost;
    _uiHandler->Refresh(state);
}

void FlameUpgradeSkill::PlaySuccessEffect()
{
    if (_successEffectType != EEffectType::None && _effectEventChannel)
        _effectEventChannel->SpawnEffect(_successEffectType, OwnerPosition(), {});
}

bool FlameUpgradeSkill::IsUserOwnedHero() const
{
    // Includes the null check on the model that PersistUpgradeLevel and TryRestoreUpgradeLevel
    // rely on before they use it.
    return _userInGameModel && InGameRewardCommandSender::IsUserOwned(_context);
}

void FlameUpgradeSkill::PersistUpgradeLevel() const
{
    // The entity index, hero base index and skill index form the key. TryRestoreUpgradeLevel must
    // read with the same three, or the level is not found again.
    if (IsUserOwnedHero())
        _userInGameModel->SetHeroSkillEnhanceLevel(
            static_cast<int>(OwnerEntity().Index), _context.OwnerHeroBaseIdx, _context.SkillIndex, _currentLevel, true);
}

void FlameUpgradeSkill::TryRestoreUpgradeLevel()
{
    if (!IsUserOwnedHero())
        return;
    const int level = _userInGameModel->GetHeroSkillEnhanceLevel(
        static_cast<int>(OwnerEntity().Index), _context.OwnerHeroBaseIdx, _context.SkillIndex);
    // A stored level of 0 or less keeps the starting level. One above the limit is cut down, so 8
    // with 5 levels at most restores 5.
    if (level > 0)
        ApplyLevel(std::min(level, _maxLevel));
}

} // namespace Morvane::Template
