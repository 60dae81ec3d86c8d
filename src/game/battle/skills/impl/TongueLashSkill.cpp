#include "game/battle/skills/impl/TongueLashSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TongueLashSkill);

void TongueLashSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    if (_castDelay <= 0.0f)
        Fire(target);
    else if (_cts)
        FireAfterAsync(target, _cts->Token()).Forget();
}

Engine::Task<> TongueLashSkill::FireAfterAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_castDelay, token);
    Fire(target);
}

void TongueLashSkill::Fire(const Engine::Ref<IEnemy>& target)
{
    if (IsValid(target))
        FireAt(target, DamageOfValue(1), &_slowDebuffInfo);
}

} // namespace Morvane::Template
