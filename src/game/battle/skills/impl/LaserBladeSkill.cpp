/*
 * Plays the cast sound as soon as the skill triggers and fires the blade from a delayed callback,
 * using the sound service looked up on activation.
 */
#include "game/battle/skills/impl/LaserBladeSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"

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
    // The damage is worked out inside the callback, so it reflects the moment of firing, not of
    // the trigger.
    DelayedCompletion::Start(_spawnDelay, _cts,
        Callback<void()>(this, std::function<void()>([this, target] { FireAt(target, DamageOfValue(1)); })));
}

} // namespace Morvane::Template
