/*
 * Runs a single-use gamble that either transforms the hero or fires a blast and then removes or
 * revives it. Activation reads the chances and builds the button handler, which equipping relies
 * on to request the button. A click settles both rolls at once, records them and starts an
 * animation; the callback at its end only carries out the stored result. Transforms and despawns
 * are sent through HeroFormCommands, and the used and animation flags together block further
 * clicks.
 */
#include "game/battle/skills/impl/OverclockSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/skills/controls/OverclockUIHandler.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/services/missions/IMissionService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(OverclockSkill);

namespace {
// Result codes for the recorded attempt; a revive does not change the code, it is told by the
// separate flag.
constexpr int ResultSuccess = 0;
constexpr int ResultFailure = 2;
} // namespace

void OverclockSkill::OnPassiveActivate()
{
    // The percentage goes to the UI and the fraction to the roll: a value of 35 is shown as 35 and
    // compared as 0.35.
    _evolveChancePercent = GetSkillLevelValue(0);
    _evolveChance = _evolveChancePercent / 100.0f;
    _failDamageRate = GetSkillLevelValue(1) / 100.0f;
    _targetHeroIndex = Engine::TruncateToInt(GetSkillLevelValue(2));
    _reviveChance = GetSkillLevelValue(3) / 100.0f;
    // Each activation makes the attempt available again and forgets the previous outcome.
    _isUsed = _pendingSuccess = _pendingRevive = false;
    PrepareForm();
    // Has to exist before OnEquip, which uses the handler without a check. Without an event hub it
    // is built with an empty channel.
    _uiHandler = Engine::New<OverclockUIHandler>(EventHub::HasInstance()
            ? EventHub::Instance()->GetEvent<WorldUIEventChannel>()
            : Engine::Ref<WorldUIEventChannel>());
    _uiHandler->OnOverclockClicked().Subscribe(this, &OverclockSkill::HandleOverclockClicked);
    _uiHandler->OnUIReady.Subscribe(this, &OverclockSkill::RefreshUI);
}

void OverclockSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _uiHandler->RequestUI(_overclockUIPrefab, BindOwner(owner), _uiOffset);
}

void OverclockSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    // The handler is absent if the skill was never activated. Unsubscribing before the release
    // keeps its events from reaching this skill afterwards.
    if (_uiHandler) {
        _uiHandler->OnOverclockClicked().Unsubscribe(this, &OverclockSkill::HandleOverclockClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &OverclockSkill::RefreshUI);
        _uiHandler->Release();
    }
    ReleaseOwner();
}

void OverclockSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void OverclockSkill::RefreshUI()
{
    if (_uiHandler)
        _uiHandler->Refresh(_evolveChancePercent, _isUsed || _isPlayingAnim);
}

void OverclockSkill::HandleOverclockClicked()
{
    if (_isUsed || _isPlayingAnim || !_heroController)
        return;
    // Set before the animation starts, so a second click cannot roll again.
    _isUsed = true;
    // Rolled now rather than at the animation's end, so that the recorded result, the played state
    // and the later commands all agree.
    _pendingSuccess = Engine::Random::Shared().Value() <= _evolveChance;
    // The revive is rolled only after a failure, strictly below its chance.
    _pendingRevive = !_pendingSuccess && _reviveChance > 0.0f && Engine::Random::Shared().Value() < _reviveChance;
    RecordAttempt();
    PlayThenComplete(_pendingSuccess ? _successStateName : _failStateName,
        Callback<void()>(this, &OverclockSkill::CompleteOverclock));
    RefreshUI();
}

void OverclockSkill::RecordAttempt() const
{
    if (!_context.IsLocalOwner)
        return;
    // Without a scene locator or a recorder the attempt goes unrecorded, but still plays out.
    const auto* locator = SceneServiceLocator::Instance();
    // A success is recorded as 0 with flag 0, a plain failure as 2 with flag 0, and a revived
    // failure as 2 with flag 1.
    if (const auto recorder = locator ? locator->Get<IBattleCommandRecorder>() : Engine::Ref<IBattleCommandRecorder>())
        recorder->Record(EBattleActionType::HeroInteraction, _context.OwnerHeroBaseIdx, _context.SkillIndex,
            _pendingSuccess ? ResultSuccess : ResultFailure, _pendingRevive ? ReviveFlag : 0);
}

void OverclockSkill::CompleteOverclock()
{
    // Clearing the flag before acting means that a repeated callback finds it down and cannot send
    // the commands twice.
    if (!_isPlayingAnim)
        return;
    _isPlayingAnim = false;
    // The owner may have been released during the animation; the result is then dropped.
    if (!_heroController)
        return;
    if (_pendingSuccess) {
        if (_soundService)
            _soundService->PlayAsync(ESoundType::SFX_Hero_Ghosty_CardShuffle).Forget();
        HandleEvolveSuccess();
    } else {
        HandleEvolveFail();
    }
    RefreshUI();
}

void OverclockSkill::HandleEvolveSuccess()
{
    // Without a form row for the target nothing is counted or sent, and the attempt stays spent.
    if (!HeroFormCommands::HasFormRow(_targetHeroIndex))
        return;
    HeroUseMissionCounter::Count(_context);
    HeroFormCommands::SendTransform(_context, _heroController, _targetHeroIndex);
}

void OverclockSkill::HandleEvolveFail()
{
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Hero_Ghosty_TransformFail).Forget();
    if (InGameRewardCommandSender::IsUserOwned(_context))
        if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
            missions->NotifyAchievement(EAchievementEvent::GhostyEvolveFailed, 0);
    // Fired before either command, because the blast takes its position from the hero that is
    // about to be removed or replaced.
    FireFailProjectile();
    if (_pendingRevive)
        SendReviveCommand();
    else
        HeroFormCommands::SendDespawn(_heroController);
}

void OverclockSkill::SendReviveCommand()
{
    // The same hero comes back as a fresh entity, whose overclock is ready again.
    HeroFormCommands::SendTransform(_context, _heroController, _heroController->GetHeroData().HeroIdx);
}

void OverclockSkill::FireFailProjectile()
{
    // A skill without a projectile key fails without a blast; the revive or despawn still follows.
    if (GetSkillData().ProjectileKey.empty() || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_failDamageRate));
    request.SpawnPosition = _heroController->GetFirePointWorldPosition();
    // The zero vector gives the blast no heading from the fire point.
    request.Direction = glm::vec3(0.0f);
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template
