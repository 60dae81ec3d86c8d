/*
 * Lands a delayed direct hit, then shows one effect on the target and another on the hero. The
 * trigger starts a coroutine under the current cancellation source; activation replaces that
 * source and deactivation cancels and drops it, so strikes still waiting do not outlive the
 * skill's active period. The hero's effect is delivered through a callback, which attaches and
 * mirrors it.
 */
#include "game/battle/skills/impl/PowerStrikeSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"

#include <cmath>
#include <glm/common.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(PowerStrikeSkill);

void PowerStrikeSkill::OnActivate()
{
    ChanceStrikeSkillBase::OnActivate();
    // Activating again without a deactivation in between cancels the strikes of the earlier run
    // before their source is replaced.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
}

void PowerStrikeSkill::OnDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void PowerStrikeSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    // The source exists only between activation and deactivation, so a trigger outside that span
    // starts nothing.
    if (target && _cts)
        StrikeAsync(target, _cts->Token()).Forget();
}

Engine::Task<> PowerStrikeSkill::StrikeAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    // The cast comes before the division, since 300 / 1000 in integers would be 0 instead of 0.3
    // seconds.
    co_await GameSpeedHelper::DelayGameTime(static_cast<float>(StrikeDelayMilliseconds) / 1000.0f, token);
    // Checked again after the wait, during which the target may have vanished or been deactivated;
    // then neither damage nor effects follow.
    const auto transform = target ? target->GetTransform() : Engine::Ref<Engine::Node>();
    if (!transform || !transform->IsActiveInHierarchy())
        co_return;
    HitDirectly(target, SkillDamage(DamageRate()));
    SkillEffect::Show(*this, _targetEffectType, transform->Position());

    // The swing follows the hero's facing, mirrored once more when the skill itself is mirrored.
    float sign = 1.0f;
    if (const auto ally = Engine::RefCast<IAllyUnit>(_context.Owner))
        if (const auto facing = ally->GetFacingTarget())
            sign = facing->LocalScale().x < 0.0f ? -1.0f : 1.0f;
    // Two mirrors cancel out: a facing scale of -1 gives sign -1, and a skill node at -1 turns it
    // back to 1.
    if (GetNode().LocalScale().x < 0.0f)
        sign = -sign;
    const auto channel = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<EffectEventChannel>()
                                                 : Engine::Ref<EffectEventChannel>();
    // Leaving here skips only the swing; the hit and the target's effect have already happened.
    if (_ownerEffectType == EEffectType::None || !channel)
        co_return;
    const Engine::Ref<Engine::Node> self = NodeRef();
    channel->SpawnEffect(_ownerEffectType, GetNode().Position(),
        Callback<void(Engine::Ref<IEffect>)>(
            this, std::function<void(Engine::Ref<IEffect>)>([self, sign](Engine::Ref<IEffect> effect) {
                // The effect may not have been created, or the skill's node may be gone when the
                // callback runs.
                if (!effect || !self)
                    return;
                // Parented first, so that the zero local position places it on the skill's node.
                effect->SetParent(self);
                if (const auto node = effect->GetObject()) {
                    node->SetLocalPosition(glm::vec3(0.0f));
                    // Only mirrored: its size stays the art's units the effect manager gave it, which a scale of 1
                    // would blow up a hundredfold into a flash over the whole battlefield.
                    const glm::vec3 size = glm::abs(node->LocalScale());
                    // With a scale of (-100, 100, 100) and sign -1, the absolute size is 100 and x
                    // becomes -100, so an already mirrored effect is not flipped back.
                    node->SetLocalScale(glm::vec3(sign * size.x, size.y, size.z));
                }
            })));
}

} // namespace Morvane::Template
