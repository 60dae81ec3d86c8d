/*
 * Fires an icy burst at the owner's position and keeps its visual effects attached to the owner
 * until they expire. The authority announces the cast and then casts; other clients cast when that
 * message arrives, so both sides share the path from Cast to Burst. Delayed casts and effect
 * expiries wait on one cancellation source, opened at activation. Effects in progress sit in a
 * list that is updated each late frame and emptied at deactivation.
 */
#include "game/battle/skills/impl/TwistSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(TwistSkill);

void TwistSkill::OnActivate()
{
    _iceDebuffInfo = DebuffInfo::Single(EDebuffType::Ice, IceDebuffDuration, GetSkillLevelValue(3));
    _iceDebuffInfo.IsExclusive = true;
    // Built once and shared by all bursts: duration first, then tick interval. The same duration
    // also times the visual effect in AddFollowEffect.
    _burstValues
        = std::make_shared<const std::vector<float>>(std::vector<float> { GetSkillLevelValue(1), BurstTickInterval });
    _effectEventChannel = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<EffectEventChannel>()
                                                  : Engine::Ref<EffectEventChannel>();
    SkillCancellation::Renew(_cts);
    PreloadProjectile();
    ListenSkillInteractions(true);
}

void TwistSkill::OnDeactivate()
{
    // Listening stops first so that no remote cast can start during the teardown; then pending
    // waits are cancelled and the remaining effects finished.
    ListenSkillInteractions(false);
    SkillCancellation::Cancel(_cts);
    FinishEffects();
}

void TwistSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    SendSyncCommand(ActionTwistCast, 0);
    Cast();
}

void TwistSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority has already cast in OnTriggerExecute, so reacting to the message as well would
    // cast twice.
    if (IsLocalAuthority() || interaction.ActionKind != ActionTwistCast)
        return;
    if (const Engine::Ref<HeroController> hero = OwnerHeroView())
        hero->PlaySkillAnimation(_context.SkillIndex);
    Cast();
}

void TwistSkill::Cast()
{
    // A delay of zero or less bursts within the same call, without a coroutine.
    if (_castDelay <= 0.0f)
        Burst();
    else if (_cts)
        CastAfterAsync(_castDelay, _cts->Token()).Forget();
}

Engine::Task<> TwistSkill::CastAfterAsync(float delay, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(delay, token);
    Burst();
}

void TwistSkill::Burst()
{
    ProjectileManager* projectiles = Projectiles();
    if (!projectiles)
        return;
    // Read after the cast delay, so the burst appears where the owner stands now, not where the
    // cast began.
    const glm::vec3 position = OwnerPosition();
    ProjectileRequest request;
    request.ProjectileKey = GetSkillData().ProjectileKey;
    request.SpawnPosition = position;
    request.DamageInfo = CreateDamageInfo(SkillDamage(GetSkillLevelValue(2) / 100.0f));
    // Each client fires its own projectile, and this flag tells the authority's from the others.
    request.IsLocal = IsLocalAuthority();
    request.Values = _burstValues;
    request.DebuffInfo = _iceDebuffInfo;
    projectiles->Fire(request);
    // The visual is optional: without a type or a channel, the projectile above has still been
    // fired.
    if (_burstEffectType == EEffectType::None || !_effectEventChannel)
        return;
    _effectEventChannel->SpawnEffect(
        _burstEffectType, position, Callback<void(Engine::Ref<IEffect>)>(this, &TwistSkill::AddFollowEffect));
}

void TwistSkill::AddFollowEffect(Engine::Ref<IEffect> effect)
{
    if (!effect)
        return;
    _followEffects.push_back(effect);
    // Without a source no expiry is started, and the effect stays in the list until FinishEffects.
    if (_cts)
        ExpireAsync(effect, GetSkillLevelValue(1), _cts->Token()).Forget();
}

Engine::Task<> TwistSkill::ExpireAsync(Engine::Ref<IEffect> effect, float seconds, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(seconds, token);
    const auto found = std::find(_followEffects.begin(), _followEffects.end(), effect);
    // An effect no longer in the list was already ended by FinishEffects and must not be finished
    // a second time.
    if (found == _followEffects.end())
        co_return;
    _followEffects.erase(found);
    if (effect)
        effect->FinishEffect();
}

void TwistSkill::OnLateUpdate()
{
    if (_followEffects.empty())
        return;
    // One position serves all effects, so bursts that overlap in time show at the same spot.
    const glm::vec3 position = OwnerPosition();
    for (const Engine::Ref<IEffect>& effect : _followEffects)
        if (const auto node = effect ? effect->GetObject() : Engine::Ref<Engine::Node>())
            node->SetPosition(position);
}

void TwistSkill::FinishEffects()
{
    // The list is emptied before any effect is finished, so code run by FinishEffect cannot alter
    // the list being looped over.
    for (const Engine::Ref<IEffect>& effect : std::exchange(_followEffects, {}))
        if (effect)
            effect->FinishEffect();
}

} // namespace Morvane::Template
