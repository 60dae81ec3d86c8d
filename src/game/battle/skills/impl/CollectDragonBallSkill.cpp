/*
 * Counts collected balls until the hero takes its form. Strikes reported by the cloud skill launch
 * balls, and a collection runs through AddBall, which saves the count, renews the attack buff and
 * may transform the hero. The authority sends each collection, and the other clients answer it
 * with the same AddBall. The order of setup matters: activation resets the counters and reads the
 * level values, equipping then finds the owner's parts and restores a stored count, and
 * post-initialisation needs the owner's node to find the cloud skill.
 */
#include "game/battle/skills/impl/CollectDragonBallSkill.h"

#include "engine/animation/AnimatorController.h"
#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/controls/DragonBallUIHandler.h"
#include "game/battle/skills/impl/MonkeyCloudSkill.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "simulation/commands/HeroRangeScaleCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/systems/spells/SpellSummonSystem.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(CollectDragonBallSkill);

void CollectDragonBallSkill::OnPassiveActivate()
{
    _spawnChance = GetSkillLevelValue(0) / 100.0f;
    // At least 1 is required, because a requirement of 0 would be met with no balls and transform
    // the hero as soon as it is equipped.
    _requiredCount = std::max(1, Engine::TruncateToInt(GetSkillLevelValue(1)));
    _attackBonusRate = GetSkillLevelValue(2) / 100.0f;
    _rangeBonusRate = GetSkillLevelValue(3) / 100.0f;
    _maxActiveBalls = Engine::TruncateToInt(GetSkillLevelValue(4));
    _perBallAttackRate = GetSkillLevelValue(5) / 100.0f;
    _ballCount = 0;
    _activeBallCount = 0;
    _isTransformed = false;
    // The new number makes balls fired before this activation fail the test in
    // HandleBallCompleted, so they cannot lower the counter that was just reset.
    ++_activation;
    _uiHandler = Engine::New<DragonBallUIHandler>(EventHub::HasInstance()
            ? EventHub::Instance()->GetEvent<WorldUIEventChannel>()
            : Engine::Ref<WorldUIEventChannel>());
    ListenSkillInteractions(true);
}

void CollectDragonBallSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _ownerTransform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = _ownerTransform ? _ownerTransform->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    _overrideHost = _ownerTransform ? _ownerTransform->GetComponentInChildren<IAnimatorOverrideHost>(true)
                                    : Engine::Ref<IAnimatorOverrideHost>();
    _ownerEntity = OwnerEntity();
    _stateStore.emplace(_context, _ownerEntity);
    // A stored count below 1 is ignored and one above the requirement is cut to it: 9 stored with
    // 7 required gives 7, and the hero transforms again below. AddBall is not used, so the restore
    // sends nothing to other clients.
    if (const int stored = _stateStore->Load(); stored >= 1)
        _ballCount = std::min(stored, _requiredCount);
    RefreshAttackBuff();
    if (_ballCount >= _requiredCount)
        Transform();
    if (_uiHandler)
        _uiHandler->RequestUI(_countUIPrefab, _ownerTransform, _uiOffset);
    RefreshUI();
}

void CollectDragonBallSkill::OnPostInitialize()
{
    _ultimateSkill = _ownerTransform ? _ownerTransform->GetComponentInChildren<MonkeyCloudSkill>(true)
                                     : Engine::Ref<MonkeyCloudSkill>();
    if (_ultimateSkill)
        _ultimateSkill->OnCloudAttack.Subscribe(this, &CollectDragonBallSkill::HandleCloudAttack);
}

void CollectDragonBallSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    // The handler is taken off while the reference is still held; once it is reset there is
    // nothing left to unsubscribe from.
    if (_ultimateSkill)
        _ultimateSkill->OnCloudAttack.Unsubscribe(this, &CollectDragonBallSkill::HandleCloudAttack);
    _ultimateSkill.Reset();
    // The buff was applied with this skill as its source, so the same reference names it for
    // removal.
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    if (IAnimatorOverrideHost* host = _overrideHost.TryGet())
        host->RestoreOriginalController();
    if (_uiHandler)
        _uiHandler->Release();
    ListenSkillInteractions(false);
    _buffHandler.Reset();
    _overrideHost.Reset();
}

void CollectDragonBallSkill::HandleCloudAttack(const glm::vec3& hitPosition)
{
    if (!IsLocalAuthority() || _isTransformed || !Projectiles())
        return;
    // With a limit of 2, a strike that comes while two balls are in flight ends here, before a
    // random number is drawn.
    if (_maxActiveBalls >= 1 && _activeBallCount >= _maxActiveBalls)
        return;
    // A roll equal to the chance succeeds: at 0.2, a roll of 0.2 drops a ball and one of 0.21 does
    // not.
    if (Engine::Random::Shared().Value() > _spawnChance)
        return;
    ProjectileRequest request;
    request.ProjectileKey = GetSkillData().ProjectileKey;
    request.SpawnPosition = hitPosition;
    request.DamageInfo = CreateDamageInfo(0);
    request.IsLocal = true;
    // Counted before the launch, so a callback that came at once would still find its ball to
    // subtract.
    ++_activeBallCount;
    // The ball may complete after this use of the skill has ended. The callback therefore tests
    // the reference and carries its own copy of the activation number, since the member may have
    // moved on by then.
    const Engine::Ref<CollectDragonBallSkill> self(this);
    const int32_t activation = _activation;
    Projectiles()->FireWithCallback(request, [self, activation] {
        if (self)
            self->HandleBallCompleted(activation);
    });
}

void CollectDragonBallSkill::HandleBallCompleted(int32_t activation)
{
    // A ball fired in activation 3 that completes in activation 4 is ignored. The floor of 0 keeps
    // the counter from going negative.
    if (activation == _activation)
        _activeBallCount = std::max(0, _activeBallCount - 1);
}

void CollectDragonBallSkill::NotifyDragonBallCollected()
{
    if (!IsLocalAuthority())
        return;
    AddBall();
    HeroUseMissionCounter::Count(_context);
    SendSyncCommand(ActionBallCollected, 0);
}

// Stops once the hero transforms: with 5 of 7 balls held and a count of 4, two balls are added and
// sent. Unlike NotifyDragonBallCollected, it counts no mission use.
void CollectDragonBallSkill::ApplyBotCollect(int count)
{
    if (!IsLocalAuthority())
        return;
    for (int i = 0; i < count && !_isTransformed; ++i) {
        AddBall();
        SendSyncCommand(ActionBallCollected, 0);
    }
}

void CollectDragonBallSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority added the ball before sending the message, so acting on it there too would
    // count the ball twice.
    if (!IsLocalAuthority() && interaction.ActionKind == ActionBallCollected)
        AddBall();
}

void CollectDragonBallSkill::AddBall()
{
    if (_isTransformed)
        return;
    ++_ballCount;
    // Saved before the transform, so a hero restored from the store finds the full count and takes
    // its form again in OnEquip.
    if (_stateStore)
        _stateStore->Save(_ballCount);
    RefreshAttackBuff();
    if (_ballCount >= _requiredCount)
        Transform();
    RefreshUI();
}

void CollectDragonBallSkill::RefreshAttackBuff()
{
    // The rate is the whole total, not the change since the last call. With 0.05 per ball, 7 balls
    // and a form bonus of 0.5, it is 0.35 before the transform and 0.85 after.
    const float rate = _perBallAttackRate * static_cast<float>(_ballCount) + (_isTransformed ? _attackBonusRate : 0.0f);
    if (rate <= 0.0f)
        return;
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->ApplyBuff(Engine::Ref<IUnit>(this), BuffInfo::SelfAttack(rate));
}

void CollectDragonBallSkill::Transform()
{
    // Set before the refresh below, which adds the form's attack bonus only when this flag is
    // true.
    _isTransformed = true;
    // The look is optional: with no host, no path or a controller that fails to load, the attack
    // and range bonuses still follow.
    if (IAnimatorOverrideHost* host = _overrideHost.TryGet(); host && !_transformedOverrideController.empty())
        if (const auto controller = Engine::AnimatorController::Load(_transformedOverrideController))
            host->ApplyOverrideController(controller);
    RefreshAttackBuff();
    // This widens the range of the hero's view on each client that runs the transform; the
    // simulation gets its own scale through the command sent below.
    if (_rangeBonusRate > 0.0f)
        if (const Engine::Ref<HeroController> hero = OwnerHeroView())
            hero->SetAttackRangeMultiplier(1.0f + _rangeBonusRate);
    SendRangeScaleOnce();
}

void CollectDragonBallSkill::SendRangeScaleOnce()
{
    if (_rangeBonusRate <= 0.0f || !_ownerEntity)
        return;
    // A hero entity is scaled once in the match, in every mode: benched and brought back, rebuilt after a rejoin, or
    // watched here before this client took its slot over, it takes its form again, and a second scale would compound
    // in the simulation. Every client notes the scale in the in-battle model (the idle store's mark is the same one);
    // only the authority sends it.
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (const auto model = data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>()) {
        if (model->IsHeroSkillRangeScaled(_ownerEntity.Index))
            return;
        model->SetHeroSkillRangeScaled(_ownerEntity.Index);
    }
    if (!IsLocalAuthority() || SimulationHoldsTheFormsReach())
        return;
    auto command = std::make_unique<HeroRangeScaleCommand>();
    command->HeroEntity = _ownerEntity;
    command->RangeMultiplier = DeterministicFP::FromFloat(1.0f + _rangeBonusRate);
    UnitOpCommandSender::Send(std::move(command));
}

bool CollectDragonBallSkill::SimulationHoldsTheFormsReach() const
{
    // A game started again knows no mark, and outside idle mode its hero collects from 0 and takes its form anew.
    // The simulation's range tells: at least halfway from the hero's own reach to the form's, the scale is there.
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const auto* attack
        = frame && frame->Exists(_ownerEntity) ? frame->TryGet<HeroAttackComponent>(_ownerEntity) : nullptr;
    const Engine::Ref<HeroController> hero = OwnerHeroView();
    if (!attack || !hero)
        return false;
    const Lockstep::Fixed own
        = SpellSummonSystem::GetHeroAttackRange(*frame, DeterministicFP::FromFloat(hero->BaseAttackRange()));
    const Lockstep::Fixed form = own * DeterministicFP::FromFloat(1.0f + _rangeBonusRate);
    // Doubling the range replaces a division by 2: an own reach of 4 and a form's reach of 6 sum
    // to 10, so a range of 5 or more counts as scaled. An own reach of 0 is ruled out first,
    // because a range of 0 would then pass the comparison.
    return own > Lockstep::Fixed::Zero() && attack->AttackRange * Lockstep::Fixed::FromInt(2) >= own + form;
}

void CollectDragonBallSkill::RefreshUI()
{
    if (_uiHandler)
        _uiHandler->Refresh(_ballCount, _requiredCount, _isTransformed);
}

} // namespace Morvane::Template
