/*
 * Runs a paid gamble that raises the hammer's level, breaks it or leaves it as it was. A tap leads
 * to a repair when the hammer is broken and otherwise to an attempt, which spends coins, draws the
 * outcome at once and reveals it after a charging wait. The apply methods then change the level
 * and broken flag, bring buffs, animator and attack lock in line, raise events, refresh the
 * control and send the outcome to the other clients, which mirror it without paying or drawing.
 * Activation must come before equipping, which uses the cost service and UI handler made there.
 */
#include "game/battle/skills/impl/HammerEnhanceSkill.h"

#include "engine/animation/AnimatorController.h"
#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/missions/IMissionService.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(HammerEnhanceSkill);

namespace {

// Gives an empty reference when the user data manager is absent, so callers test the result before
// using it.
Engine::Ref<UserInGameModel> InGameModel()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    return data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
}

/// Frame-time wait: the charging look keeps its pace whatever the battle's speed.
Engine::Task<> DelayFrames(float seconds, Engine::CancellationToken token)
{
    // Fractions of a millisecond are cut off, so a wait of 0.0005 seconds becomes 0.
    const int milliseconds = Engine::TruncateToInt(seconds * 1000.0f);
    co_await Engine::Delay(static_cast<double>(milliseconds) / 1000.0, token);
}

} // namespace

// The entry's destroy rate is a share of the failures, turned here into a share of all draws:
// success 0.6 and destroy 0.25 give 0.4 * 0.25 = 0.1. The skill's bonus is left out, so it does
// not lower the risk of a break.
float HammerEnhanceSkill::GetDestroyRate(const EnhanceEntry& entry) const
{
    return (1.0f - entry.SuccessRate) * entry.DestroyRate;
}

// The upper bound keeps the break's share intact. With success 0.6, destroy 0.25 and a bonus of
// 0.35, the sum 0.95 is cut to 0.9, leaving 0.1 for destruction and nothing for a plain failure.
float HammerEnhanceSkill::GetSuccessRate(const EnhanceEntry& entry) const
{
    return std::clamp(entry.SuccessRate + _enhanceRateBonus, 0.0f, 1.0f - GetDestroyRate(entry));
}

// The sum for display, without the clamp that GetSuccessRate applies for the draw.
float HammerEnhanceSkill::GetDisplaySuccessRate(const EnhanceEntry& entry) const
{
    return entry.SuccessRate + _enhanceRateBonus;
}

// Ties round to the even number: a 25 percent discount turns 10 coins into 7.5 and then 8, but 30
// coins into 22.5 and then 22.
int HammerEnhanceSkill::DiscountedCost(const EnhanceEntry& entry) const
{
    return Engine::RoundHalfEvenToInt((1.0f - _costDiscountRate) * static_cast<float>(entry.Cost));
}

// The currency depends on the state: magic stones while the hammer is broken, coins otherwise. At
// the top level there is nothing to buy, hence 0.
int HammerEnhanceSkill::GetCurrentCost() const
{
    if (_isDestroyed)
        return _repairCost;
    if (_currentLevel >= MaxLevel())
        return 0;
    return DiscountedCost(_enhanceTable.GetEntry(_currentLevel));
}

// The range of r is split in order into success, destroy and fail. With a success rate of 0.7 and
// a destroy rate of 0.1, a draw of 0.65 succeeds, 0.75 breaks the hammer and 0.85 only fails.
EEnhanceResult HammerEnhanceSkill::Judge(const EnhanceEntry& entry, float r) const
{
    const float destroy = GetDestroyRate(entry);
    const float success = GetSuccessRate(entry);
    if (r <= success)
        return EEnhanceResult::Success;
    if (r <= success + destroy)
        return EEnhanceResult::Destroy;
    return EEnhanceResult::Fail;
}

// Describes the short extra buff after a success, not the lasting bonus of the level.
BuffInfo HammerEnhanceSkill::GetBuffInfo() const
{
    return BuffInfo::SelfAttack(_buffAttackRate, _buffDuration);
}

Engine::Ref<Engine::Node> HammerEnhanceSkill::OwnerTransform() const
{
    return _ownerTransform;
}

void HammerEnhanceSkill::OnPassiveActivate()
{
    // Percent values become fractions here, once, so the rest of the class can add and compare
    // them directly.
    _buffDuration = GetSkillLevelValue(0);
    _buffAttackRate = GetSkillLevelValue(1) / 100.0f;
    _repairCost = Engine::TruncateToInt(GetSkillLevelValue(2));
    _enhanceRateBonus = GetSkillLevelValue(3) / 100.0f;
    _doubleStepChance = GetSkillLevelValue(4) / 100.0f;
    // Bounded to 0 to 1 because a discount above 100 percent would make the cost negative.
    _costDiscountRate = std::clamp(GetSkillLevelValue(5) / 100.0f, 0.0f, 1.0f);
    _currentLevel = 0;
    _isDestroyed = false;
    _isEnhancing = false;
    // Waits started under an earlier activation are cancelled before their source is replaced;
    // afterwards nothing here could reach them.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
    const auto* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    const auto channel = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<WorldUIEventChannel>()
                                                 : Engine::Ref<WorldUIEventChannel>();
    // Without a cost service the control is still created, with null icons.
    IHeroSkillCostService* costs = _costService.TryGet();
    _uiHandler = Engine::New<HammerEnhanceUIHandler>(channel, costs ? costs->GetCostIcon(EResourceKind::Coin) : nullptr,
        costs ? costs->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    _uiHandler->OnEnhanceClicked().Subscribe(this, &HammerEnhanceSkill::HandleEnhanceClicked);
    _uiHandler->OnUIReady.Subscribe(this, &HammerEnhanceSkill::RefreshUI);
    ListenSkillInteractions(true);
}

void HammerEnhanceSkill::OnPassiveDeactivate()
{
    // Cancelling ends a charging attempt without a result. The reset then makes TryEnhance refuse
    // new attempts until the next activation.
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    _uiHandler = {};
}

void HammerEnhanceSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    // The buff handler and animator host are both looked up from this node, so a missing owner
    // leaves all three empty and the methods using them skip their work.
    _ownerTransform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = _ownerTransform ? _ownerTransform->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    _animHost = _ownerTransform ? _ownerTransform->GetComponentInChildren<IAnimatorOverrideHost>(true)
                                : Engine::Ref<IAnimatorOverrideHost>();
    // A change of balance can alter whether the next step is affordable, so it leads to a refresh
    // of the control.
    if (IHeroSkillCostService* costs = _costService.TryGet())
        costs->OnBalanceChanged().Subscribe(this, &HammerEnhanceSkill::HandleBalanceChanged);
    if (_uiHandler)
        _uiHandler->RequestUI(_enhanceUIPrefab, _ownerTransform, _uiOffset);
    // Comes last because the restore applies buffs, animator and UI through the references set
    // above.
    if (_context.IsRejoinRestore)
        RestoreAfterRejoin();
}

void HammerEnhanceSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    if (IHeroSkillCostService* costs = _costService.TryGet())
        costs->OnBalanceChanged().Unsubscribe(this, &HammerEnhanceSkill::HandleBalanceChanged);
    // Drops a refresh that was requested but has not run yet, so that none arrives after the
    // unequip.
    _balanceRefresh.Cancel();
    if (_uiHandler) {
        _uiHandler->OnEnhanceClicked().Unsubscribe(this, &HammerEnhanceSkill::HandleEnhanceClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &HammerEnhanceSkill::RefreshUI);
        _uiHandler->Release();
    }
    if (UnitBuffHandler* buffs = _buffHandler.TryGet()) {
        // The lasting bonus is held under this skill as its source and the short buff under the
        // owner, so each needs its own removal.
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
        buffs->RemoveBuff(EBuffType::Attack, _context.Owner);
    }
    // Lifts the lock of a broken hammer; otherwise the hero would stay unable to attack without
    // the skill.
    SetAttackDisabled(false);
    _chargingEffect.Release();
    _maxEnhanceEffect.Release();
    if (IAnimatorOverrideHost* host = _animHost.TryGet())
        host->RestoreOriginalController();
    ListenSkillInteractions(false);
    // Cleared only after the removals above, which still need these references.
    _buffHandler = {};
    _animHost = {};
}

std::shared_ptr<HammerEnhanceSkill::DestroyProtection> HammerEnhanceSkill::RegisterDestroyProtection(
    DestroyProtection protection)
{
    // Two std::function objects cannot be compared with each other, so the shared pointer serves
    // as the identity by which a protection is found again.
    auto handle = std::make_shared<DestroyProtection>(std::move(protection));
    _destroyProtections.push_back(handle);
    return handle;
}

void HammerEnhanceSkill::UnregisterDestroyProtection(const std::shared_ptr<DestroyProtection>& protection)
{
    std::erase(_destroyProtections, protection);
}

void HammerEnhanceSkill::HandleEnhanceClicked()
{
    // Only the authority acts on a tap, and taps during a running attempt are dropped, so a double
    // tap does not pay twice.
    if (!IsLocalAuthority() || _isEnhancing)
        return;
    if (_isDestroyed)
        TryRepair();
    else
        TryEnhance();
}

void HammerEnhanceSkill::TryEnhance()
{
    // All refusals come before the payment, so a refused attempt costs nothing.
    if (_isEnhancing || _currentLevel >= MaxLevel() || _isDestroyed || !_cts)
        return;
    const EnhanceEntry entry = _enhanceTable.GetEntry(_currentLevel);
    IHeroSkillCostService* costs = _costService.TryGet();
    if (!costs || !costs->TrySpend(EResourceKind::Coin, DiscountedCost(entry), {}))
        return;
    // The outcome is fixed now, before the charging wait, which only delays showing it.
    const EEnhanceResult result = Judge(entry, Engine::Random::Shared().Value());
    int steps = 1;
    // A double step is drawn only if two levels still fit. With a top level of 10, level 8 may
    // jump to 10, while level 9 makes no second draw and gains one.
    if (result == EEnhanceResult::Success && _doubleStepChance > 0.0f && MaxLevel() >= _currentLevel + DoubleStepCount
        && Engine::Random::Shared().Value() < _doubleStepChance)
        steps = DoubleStepCount;
    // The outcome and its steps go into the log: a bot replaying it applies them as they fell.
    if (const auto* locator = SceneServiceLocator::Instance())
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            recorder->Record(EBattleActionType::HeroInteraction, _context.OwnerHeroBaseIdx, _context.SkillIndex,
                static_cast<int>(result), steps);
    AttemptAsync(result, steps, _cts->Token()).Forget();
}

Engine::Task<> HammerEnhanceSkill::AttemptAsync(EEnhanceResult result, int steps, Engine::CancellationToken token)
{
    // Marks the result as pending until the result pause is over; a second attempt is refused for
    // that whole time.
    _isEnhancing = true;
    if (_uiHandler)
        _uiHandler->SetChargingState(true);
    if (const auto owner = OwnerTransform())
        _chargingEffect.Hold(*this, _chargingEffectType, owner->Position(), owner);
    try {
        if (_chargingDuration > 0.0f)
            co_await DelayFrames(_chargingDuration, token);
    } catch (const Engine::OperationCanceled&) {
        // Deactivated while charging: no result, and the coins stay spent.
        _chargingEffect.Release();
        _isEnhancing = false;
        if (_uiHandler)
            _uiHandler->SetChargingState(false);
        co_return;
    }
    _chargingEffect.Release();
    // A break and a plain failure share one effect here; the events and the UI state tell them
    // apart.
    ShowResultEffect(result == EEnhanceResult::Success ? _successEffectType : _failEffectType);
    if (result == EEnhanceResult::Success)
        ApplySuccess(steps);
    else if (result == EEnhanceResult::Destroy)
        ApplyDestroy();
    else
        ApplyFail();
    // The outcome is already applied, so a cancellation only cuts the pause short and the cleanup
    // below still runs.
    try {
        if (_resultDuration > 0.0f)
            co_await DelayFrames(_resultDuration, token);
    } catch (const Engine::OperationCanceled&) {
    }
    _isEnhancing = false;
    if (_uiHandler)
        _uiHandler->SetChargingState(false);
}

void HammerEnhanceSkill::ShowResultEffect(EEffectType type)
{
    if (const auto owner = OwnerTransform())
        SkillEffect::Show(*this, type, owner->Position(), owner, _resultDuration);
}

void HammerEnhanceSkill::ApplySuccess(int steps)
{
    // Keeps the level within the table even if the steps would lead past its end.
    _currentLevel = std::min(_currentLevel + steps, MaxLevel());
    HeroUseMissionCounter::Count(_context);
    if (InGameRewardCommandSender::IsUserOwned(_context))
        if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
            missions->NotifyAchievement(EAchievementEvent::ThorHammerLevelReached, _currentLevel);
    // Must follow the level change, since it stores the current level.
    PersistEnhanceLevel();
    ApplyPermanentAttackBonus();
    ApplyAnimationOverrideIfNeeded();
    // Not awaited: the short buff runs on its own while the attempt goes on to its result pause.
    if (_cts)
        TemporaryBuffAsync(_cts->Token()).Forget();
    if (const auto sound = GlobalServiceLocator::Instance().Get<ISoundService>())
        sound->PlayAsync(ESoundType::SFX_Level_Up_Universal).Forget();
    OnEnhanceLevelChanged.Raise(_currentLevel);
    OnEnhanceResultChanged.Raise(EEnhanceResult::Success);
    RefreshUI();
    // The step count travels along so that the receivers gain the same number of levels without
    // drawing.
    SendSyncCommand(ActionSuccess, steps);
}

// A plain failure leaves level and bonuses alone, so there is nothing to store or reapply.
void HammerEnhanceSkill::ApplyFail()
{
    OnEnhanceResultChanged.Raise(EEnhanceResult::Fail);
    RefreshUI();
    SendSyncCommand(ActionFail, 0);
}

bool HammerEnhanceSkill::OfferDestroyToProtections()
{
    // Walks a copy, so a protection may register or unregister during its call without upsetting
    // the loop. The first to answer true ends it, so one break spends at most one protection.
    for (const auto& protection : std::vector<std::shared_ptr<DestroyProtection>>(_destroyProtections))
        if (protection && *protection && (*protection)())
            return true;
    return false;
}

void HammerEnhanceSkill::ApplyDestroy()
{
    // Asked first, because the answer decides the broken flag and everything that follows from it.
    // The level is lost either way.
    const bool isProtected = OfferDestroyToProtections();
    _currentLevel = 0;
    _isDestroyed = !isProtected;
    if (_isDestroyed && InGameRewardCommandSender::IsUserOwned(_context))
        if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
            missions->NotifyAchievement(EAchievementEvent::ThorHammerDestroyed, 0);
    PersistEnhanceLevel();
    if (_isDestroyed && IdleMatchSession::IsActive() && IsUserOwnedHero())
        if (const auto model = InGameModel())
            model->SetHeroSkillDestroyed(OwnerEntity().Index, true);
    // With the level now 0, this removes the lasting bonus and the next call restores the original
    // animator.
    ApplyPermanentAttackBonus();
    ApplyAnimationOverrideIfNeeded();
    SetAttackDisabled(_isDestroyed);
    OnEnhanceLevelChanged.Raise(0);
    OnEnhanceResultChanged.Raise(isProtected ? EEnhanceResult::DestroyProtected : EEnhanceResult::Destroy);
    RefreshUI();
    SendSyncCommand(isProtected ? ActionDestroyProtected : ActionDestroy, 0);
}

void HammerEnhanceSkill::TryRepair()
{
    IHeroSkillCostService* costs = _costService.TryGet();
    // The broken check stands before TrySpend, so an intact hammer is never charged for a repair.
    if (!_isDestroyed || !costs || !costs->TrySpend(EResourceKind::MagicStone, _repairCost, {}))
        return;
    _isDestroyed = false;
    if (IsUserOwnedHero())
        if (const auto model = InGameModel())
            model->SetHeroSkillDestroyed(OwnerEntity().Index, false);
    // Repair gives back only the ability to attack; the level stays at 0.
    SetAttackDisabled(false);
    OnEnhanceResultChanged.Raise(EEnhanceResult::Repair);
    RefreshUI();
    SendSyncCommand(ActionRepair, 0);
}

Engine::Task<> HammerEnhanceSkill::TemporaryBuffAsync(Engine::CancellationToken token)
{
    UnitBuffHandler* buffs = _buffHandler.TryGet();
    if (!buffs)
        co_return;
    buffs->RemoveBuff(EBuffType::Attack, _context.Owner);
    // Each start takes a new number, so only the latest wait may remove the buff. With a 5 second
    // buff and successes at 0 and 3 seconds, the first wait ends at 5, finds a newer number and
    // leaves the buff to the second, which ends at 8.
    const int id = ++_tempBuffId;
    buffs->ApplyBuff(_context.Owner, GetBuffInfo());
    // Counted in game time, unlike the charging and result waits, which use frame time.
    co_await GameSpeedHelper::DelayGameTime(_buffDuration, token);
    // A later success restarted the buff: this wait removes nothing.
    if (_tempBuffId == id)
        if (UnitBuffHandler* still = _buffHandler.TryGet())
            still->RemoveBuff(EBuffType::Attack, _context.Owner);
}

void HammerEnhanceSkill::ApplyPermanentAttackBonus()
{
    UnitBuffHandler* buffs = _buffHandler.TryGet();
    if (!buffs)
        return;
    // Level 0 has no entry of its own, so the bonus is taken away instead of looked up.
    if (_currentLevel <= 0) {
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
        return;
    }
    // Entry i holds the bonus of level i + 1, so level 3 reads entry 2. A bonus of 20 percent is
    // passed on as 0.2.
    buffs->ApplyBuff(Engine::Ref<IUnit>(this),
        BuffInfo::SelfAttack(_enhanceTable.GetEntry(_currentLevel - 1).AttackBonusPercent / 100.0f));
}

void HammerEnhanceSkill::ApplyAnimationOverrideIfNeeded()
{
    IAnimatorOverrideHost* host = _animHost.TryGet();
    // Also the way back: after a break the level is below the threshold, so the animator and the
    // lasting effect are undone here.
    if (_currentLevel < _animOverrideLevel) {
        if (host)
            host->RestoreOriginalController();
        _maxEnhanceEffect.Release();
        return;
    }
    if (host) {
        const auto controller = _enhancedOverrideController.empty()
            ? nullptr
            : Engine::AnimatorController::Load(_enhancedOverrideController);
        // An empty key or a controller that does not load falls back to the original one.
        if (controller)
            host->ApplyOverrideController(controller);
        else
            host->RestoreOriginalController();
    }
    // The held check keeps one effect running when further levels are gained above the threshold.
    if (const auto owner = OwnerTransform(); owner && !_maxEnhanceEffect.IsHeld())
        _maxEnhanceEffect.Hold(*this, _maxEnhanceEffectType, owner->Position(), owner);
}

void HammerEnhanceSkill::SetAttackDisabled(bool disabled)
{
    if (UnitInfo* info = _context.UnitInfo.TryGet())
        info->SetAttackDisabled(Engine::Ref<Engine::Object>(this), disabled);
}

bool HammerEnhanceSkill::IsUserOwnedHero() const
{
    if (!InGameModel() || !LocalPlayerSlotResolver::IsResolved())
        return false;
    const int user = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // The user's index counts from 1 and the owner's from 0, so user 1 matches owner 0. The lower
    // bound stops user 0 from matching an owner index of -1.
    return user >= 1 && user == _context.OwnerPlayerIndex + 1;
}

// Stores nothing for heroes of other players.
void HammerEnhanceSkill::PersistEnhanceLevel() const
{
    if (!IsUserOwnedHero())
        return;
    if (const auto model = InGameModel())
        model->SetHeroSkillEnhanceLevel(
            OwnerEntity().Index, _context.OwnerHeroBaseIdx, _context.SkillIndex, _currentLevel, true);
}

// Brings back the stored state without a draw, payment, sync command or result event; the short
// buff is not restarted.
void HammerEnhanceSkill::RestoreAfterRejoin()
{
    if (!IsUserOwnedHero())
        return;
    const auto model = InGameModel();
    if (!model)
        return;
    const int entity = OwnerEntity().Index;
    // The broken flag takes precedence over any stored level.
    if (model->IsHeroSkillDestroyed(entity)) {
        _currentLevel = 0;
        _isDestroyed = true;
        ApplyPermanentAttackBonus();
        ApplyAnimationOverrideIfNeeded();
        SetAttackDisabled(true);
        OnEnhanceLevelChanged.Raise(0);
        RefreshUI();
        return;
    }
    const int stored = model->GetHeroSkillEnhanceLevel(entity, _context.OwnerHeroBaseIdx, _context.SkillIndex);
    if (stored < 1)
        return;
    // The table may hold fewer steps than the stored level: 12 stored with a top level of 10 gives
    // 10.
    _currentLevel = std::min(stored, MaxLevel());
    ApplyPermanentAttackBonus();
    ApplyAnimationOverrideIfNeeded();
    OnEnhanceLevelChanged.Raise(_currentLevel);
    RefreshUI();
}

// Applies a known success without paying, storing or sending. At level 8 of 10, a count of 5 adds
// min(5, 2) = 2, while a count of 0 or below adds 1.
void HammerEnhanceSkill::ApplyBotEnhanceSuccess(int steps)
{
    if (MaxLevel() == 0 || _currentLevel >= MaxLevel() || _isDestroyed)
        return;
    // The steps may come from a peer: bounded before they are added, so that no count wraps the level.
    _currentLevel += steps < DoubleStepCount ? 1 : std::min(steps, MaxLevel() - _currentLevel);
    ApplyPermanentAttackBonus();
    ApplyAnimationOverrideIfNeeded();
    OnEnhanceLevelChanged.Raise(_currentLevel);
    OnEnhanceResultChanged.Raise(EEnhanceResult::Success);
    RefreshUI();
}

void HammerEnhanceSkill::ApplyBotEnhanceDestroy()
{
    if (_isDestroyed)
        return;
    // Here the local protections decide whether the hammer breaks, unlike the remote
    // ActionDestroy, which does not ask them.
    const bool isProtected = OfferDestroyToProtections();
    _currentLevel = 0;
    _isDestroyed = !isProtected;
    ApplyPermanentAttackBonus();
    ApplyAnimationOverrideIfNeeded();
    SetAttackDisabled(_isDestroyed);
    OnEnhanceResultChanged.Raise(isProtected ? EEnhanceResult::DestroyProtected : EEnhanceResult::Destroy);
    RefreshUI();
}

void HammerEnhanceSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority has already applied the outcome itself; doing so again would count it twice.
    if (IsLocalAuthority())
        return;
    switch (interaction.ActionKind) {
    case ActionSuccess:
        ShowResultEffect(_successEffectType);
        ApplyBotEnhanceSuccess(interaction.IntPayload);
        break;
    case ActionDestroy:
        // A real break always breaks the mirror's hammer, whatever its own charges say.
        ShowResultEffect(_failEffectType);
        // A repeated message finds the hammer already broken and changes nothing further.
        if (!_isDestroyed) {
            _currentLevel = 0;
            _isDestroyed = true;
            ApplyPermanentAttackBonus();
            ApplyAnimationOverrideIfNeeded();
            SetAttackDisabled(true);
            OnEnhanceResultChanged.Raise(EEnhanceResult::Destroy);
            RefreshUI();
        }
        break;
    case ActionDestroyProtected:
        // The sender spent a charge: the mirror spends one too, so that its charges stay the sender's.
        ShowResultEffect(_failEffectType);
        // The answer is ignored, since the sender has already settled that the hammer stays whole.
        OfferDestroyToProtections();
        if (!_isDestroyed) {
            _currentLevel = 0;
            ApplyPermanentAttackBonus();
            ApplyAnimationOverrideIfNeeded();
            OnEnhanceResultChanged.Raise(EEnhanceResult::DestroyProtected);
            RefreshUI();
        }
        break;
    case ActionRepair:
        // Ignores a repair for a hammer that is not broken here.
        if (_isDestroyed) {
            _isDestroyed = false;
            SetAttackDisabled(false);
            OnEnhanceResultChanged.Raise(EEnhanceResult::Repair);
            RefreshUI();
        }
        break;
    case ActionFail:
        ShowResultEffect(_failEffectType);
        OnEnhanceResultChanged.Raise(EEnhanceResult::Fail);
        RefreshUI();
        break;
    default:
        break;
    }
}

HammerEnhanceUIState HammerEnhanceSkill::BuildUIState() const
{
    HammerEnhanceUIState state;
    state.CurrentLevel = _currentLevel;
    state.IsDestroyed = _isDestroyed;
    state.IsMaxLevel = _currentLevel >= MaxLevel();
    state.RepairCost = _repairCost;
    const IHeroSkillCostService* costs = _costService.TryGet();
    if (_isDestroyed) {
        // Without a cost service nothing counts as affordable.
        state.CanAfford = costs && costs->CanAfford(EResourceKind::MagicStone, _repairCost);
    } else if (!state.IsMaxLevel) {
        // Skipped at the top level, where cost and chance keep the defaults of the state.
        const EnhanceEntry entry = _enhanceTable.GetEntry(_currentLevel);
        state.EnhanceCost = DiscountedCost(entry);
        state.SuccessRate = GetDisplaySuccessRate(entry);
        state.CanAfford = costs && costs->CanAfford(EResourceKind::Coin, state.EnhanceCost);
    }
    return state;
}

// Rebuilds the whole state each time, so callers change the fields first and refresh afterwards.
void HammerEnhanceSkill::RefreshUI()
{
    if (_uiHandler)
        _uiHandler->Refresh(BuildUIState());
}

} // namespace Morvane::Template
