/*
 * Turns a paid button tap into a grant of locked spells that the simulation carries out.
 * Activation reads the level values, looks up services, listens for grant events and, for the
 * user's own hero, builds the button. A tap draws a spell, pays for it and sends a command, then
 * the skill stays pending. The grant event ends that wait and restarts the cooldown, while a
 * rejection ends it and leaves the cooldown alone. RefreshUI derives the button state from
 * affordability, cooldown and the pending flag, so a change to any of them has to be followed by a
 * call to it.
 */
#include "game/battle/skills/impl/LockedSpellGrantUltimateSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/commands/LockedSpellGrantCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroComponent.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LockedSpellGrantUltimateSkill);

void LockedSpellGrantUltimateSkill::OnCooldownActivate()
{
    _grantAmount = Engine::TruncateToInt(GetSkillLevelValue(0));
    _magicStoneCost = Engine::TruncateToInt(GetSkillLevelValue(1));
    // A flag left over from an earlier activation would keep CanCast false or suppress the next
    // cast animation.
    _isPending = _isAnimPlayedByClick = false;
    SkillCancellation::Renew(_effectCts);
    _heroController = OwnerHeroView();
    const auto* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specSpell = specs->GetSpecData<SpecData_Spell>();
    Engine::Ref<WorldUIEventChannel> worldUI;
    if (EventHub::HasInstance()) {
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
        worldUI = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
    }
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    // The subscription holds a Ref and tests it on each event, since the skill may be gone when
    // one arrives.
    const Engine::Ref<LockedSpellGrantUltimateSkill> self(this);
    _grantSubscription = QuantumViewFrame::Events().Subscribe<EventLockedSpellGrantedEvent>(
        [self](const EventLockedSpellGrantedEvent& e) {
            if (self)
                self->HandleLockedSpellGranted(e);
        });
    // The grant subscription above is made before this check, so clients that don't own the hero
    // still react to grants. Everything below serves the button alone.
    _isUserOwned = InGameRewardCommandSender::IsUserOwned(_context);
    if (!_isUserOwned)
        return;
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        worldUI, _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    // The handlers are attached before RequestUI, so a ready signal raised during the request
    // still reaches RefreshUI.
    _uiHandler->OnTransformClicked().Subscribe(this, &LockedSpellGrantUltimateSkill::HandleButtonClicked);
    _uiHandler->OnUIReady.Subscribe(this, &LockedSpellGrantUltimateSkill::RefreshUI);
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &LockedSpellGrantUltimateSkill::HandleMagicStoneChanged);
    _uiHandler->RequestUI(
        _buttonUIPrefab, _heroController ? _heroController->NodeRef() : Engine::Ref<Engine::Node>(), _buttonOffset);
}

void LockedSpellGrantUltimateSkill::OnCooldownDeactivate()
{
    _grantSubscription.Dispose();
    SkillCancellation::Cancel(_effectCts);
    // The handler exists only where activation got past the ownership check, so the balance
    // subscription is undone under the same condition. Events are detached and the queued balance
    // refresh is cancelled before the handler is released.
    if (_uiHandler) {
        _uiHandler->OnTransformClicked().Unsubscribe(this, &LockedSpellGrantUltimateSkill::HandleButtonClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &LockedSpellGrantUltimateSkill::RefreshUI);
        if (auto* cost = _costService.TryGet())
            cost->OnBalanceChanged().Unsubscribe(this, &LockedSpellGrantUltimateSkill::HandleMagicStoneChanged);
        _balanceRefresh.Cancel();
        _uiHandler->Release();
        _uiHandler = {};
    }
    _heroController.Reset();
}

void LockedSpellGrantUltimateSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

// A missing cost service counts as not affordable. HandleButtonClicked relies on this: once
// CanCast has passed, it uses _costService without another null check.
bool LockedSpellGrantUltimateSkill::CanAfford() const
{
    return _costService && _costService->CanAfford(EResourceKind::MagicStone, _magicStoneCost);
}

void LockedSpellGrantUltimateSkill::RefreshUI()
{
    if (!_uiHandler)
        return;
    const bool canAfford = CanAfford();
    _uiHandler->Refresh(_magicStoneCost, canAfford, false);
    // While a grant is pending the cooldown is still ready, so the button stops taking taps but
    // does not show as locked. The locked look follows the cooldown alone.
    _uiHandler->RefreshInteractable(canAfford && IsCooldownReady() && !_isPending);
    _uiHandler->RefreshLocked(!IsCooldownReady());
}

bool LockedSpellGrantUltimateSkill::CanCast() const
{
    return IsCooldownReady() && !_isPending && _heroController && !_heroController->EntityRef().IsNull() && CanAfford();
}

// Returns 0 as well when there is no verified frame, no hero view or no hero component, so callers
// can't tell these cases from a hero without a spell.
int LockedSpellGrantUltimateSkill::ReadCurrentTarget() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame || !_heroController)
        return 0;
    const HeroComponent* hero = frame->TryGet<HeroComponent>(_heroController->EntityRef());
    return hero ? hero->BonusSpellIndex : 0;
}

// The order matters: the draw and the row lookup can fail without cost, so both come before the
// payment, and the command is built from the payment's result.
void LockedSpellGrantUltimateSkill::HandleButtonClicked()
{
    if (!CanCast())
        return;
    int spellIndex = 0;
    if (!_spellWeightTable.TryPick(ReadCurrentTarget(), spellIndex))
        return;
    // A drawn spell without a row would be paid for and then sent as nothing: stop before either.
    const auto row = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData>();
    if (!row)
        return;
    _heroController->PlaySkillAnimation(_context.SkillIndex);
    _isAnimPlayedByClick = true;
    // The callback reopens the button if the grant is turned down later. The payment also supplies
    // the SimCost and RequestId that the command must carry.
    const HeroSkillPayment payment = _costService->TryPayForCommand(EResourceKind::MagicStone, _magicStoneCost,
        Callback<void()>(this, &LockedSpellGrantUltimateSkill::HandleGrantRejected));
    if (!payment.Paid)
        return;
    // Without a calculator the row's cooldown goes out unchanged. With a multiplier of 0.8, a row
    // cooldown of 10 is sent as 8.
    const float multiplier = _context.StatCalculator
        ? _context.StatCalculator->GetSpellAttackSpeedMultiplier(-1, row->SpellElement)
        : 1.0f;
    auto command = std::make_unique<LockedSpellGrantCommand>();
    command->HeroEntity = _heroController->EntityRef();
    command->SpellIndex = row->SpellIndex;
    command->SkillIndex = row->SkillIndex;
    // The command counts players from one, so owner index 0 is sent as 1.
    command->PlayerIndex = _context.OwnerPlayerIndex + 1;
    command->CoolDown = DeterministicFP::FromFloat(multiplier * row->CoolDown);
    command->Grade = static_cast<uint8_t>(row->SpellGrade);
    command->Element = static_cast<uint8_t>(row->SpellElement);
    command->Amount = _grantAmount;
    command->MagicStoneCost = payment.SimCost;
    command->RequestId = payment.RequestId;
    // Set before sending, because the grant handler clears it: set afterwards, it could overwrite
    // an answer that came during the send and block the button.
    _isPending = true;
    UnitOpCommandSender::Send(std::move(command));
    RefreshUI();
}

void LockedSpellGrantUltimateSkill::HandleGrantRejected()
{
    _isPending = _isAnimPlayedByClick = false;
    RefreshUI();
}

// The event reaches every subscribed skill, so grants for other heroes are dropped here, as are
// those with spell index 0.
void LockedSpellGrantUltimateSkill::HandleLockedSpellGranted(const EventLockedSpellGrantedEvent& e)
{
    if (!_heroController || e.HeroEntity != _heroController->EntityRef() || e.SpellIndex == 0)
        return;
    HeroUseMissionCounter::Count(_context);
    // The client that tapped has already played the animation on the click; the others play it
    // now.
    if (!_isAnimPlayedByClick)
        _heroController->PlaySkillAnimation(_context.SkillIndex);
    // Cleared before the cooldown restarts, since the reset hook also runs RefreshUI and would
    // otherwise see a stale pending flag.
    _isPending = _isAnimPlayedByClick = false;
    RestartCooldown();
    RefreshUI();
    // A delay of zero or less plays the effect at once. A longer one needs the cancellation
    // source, whose token lets deactivation reach the waiting task.
    if (_effectDelay <= 0.0f)
        PlayGrantEffect();
    else if (_effectCts)
        PlayGrantEffectAfterAsync(_effectCts->Token()).Forget();
}

Engine::Task<> LockedSpellGrantUltimateSkill::PlayGrantEffectAfterAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_effectDelay, token);
    PlayGrantEffect();
}

void LockedSpellGrantUltimateSkill::PlayGrantEffect()
{
    HeroFormCommands::PlayTapFeedback(
        _heroController, _soundService, _grantSoundType, _effectEventChannel, _grantEffectType);
}

} // namespace Morvane::Template
