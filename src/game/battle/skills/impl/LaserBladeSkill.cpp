#include "game/battle/skills/impl/LaserBladeSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LaserBladeSkill);

void LaserBladeSkill::OnShotActivate()
{
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

void LaserBladeSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    if (_soundService && _castSoundType != ESoundType::None)
        _soundService->PlayAsync(_castSoundType).Forget();
    if (_spawnDelay <= 0.0f)
        FireAt(target, DamageOfValue(1));
    else if (_cts)
        FireAfterAsync(target, _cts->Token()).Forget();
}

Engine::Task<> LaserBladeSkill::FireAfterAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_spawnDelay, token);
    FireAt(target, DamageOfValue(1));
}

} // namespace Morvane::Template
