/*
 * Splits the attack in two: the trigger schedules a delayed completion, and that completion fires
 * the slowing shot.
 */
#include "game/battle/skills/impl/TongueLashSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/DelayedCompletion.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TongueLashSkill);

void TongueLashSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    DelayedCompletion::Start(
        _castDelay, _cts, Callback<void()>(this, std::function<void()>([this, target] { Fire(target); })));
}

void TongueLashSkill::Fire(const Engine::Ref<IEnemy>& target)
{
    // The target was only known to exist at the trigger; it may have gone during the delay, so it
    // is checked again.
    if (IsValid(target))
        FireAt(target, DamageOfValue(1), &_slowDebuffInfo);
}

} // namespace Morvane::Template
