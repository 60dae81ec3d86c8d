/*
 * Runs a paid form change in two steps: a click pays and starts the animation, and its completion
 * sends the transform command and bars further clicks through _isTransformed.
 */
#include "game/battle/skills/impl/IronManTransformSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(IronManTransformSkill);

void IronManTransformSkill::OnPassiveActivate()
{
    PreparePaidButton();
    _targetHeroIndex = Engine::TruncateToInt(GetSkillLevelValue(1));
    _isTransformed = false;
}

void IronManTransformSkill::HandleTransformClicked()
{
    // TryPay stands last in the chain, so a press costs nothing when the hero is already
    // transformed, mid-animation or without a controller.
    if (_isTransformed || _isPlayingAnim || !_heroController || !TryPay())
        return;
    HeroFormCommands::RecordInteraction(_context);
    PlayThenComplete(_transformStateName, Callback<void()>(this, &IronManTransformSkill::CompleteTransform));
    RefreshUI();
}

void IronManTransformSkill::CompleteTransform()
{
    // Checked again because the controller may be gone when the animation ends, and a second
    // completion must not count or send twice.
    if (_isTransformed || !_heroController)
        return;
    _isTransformed = true;
    HeroUseMissionCounter::Count(_context);
    _isPlayingAnim = false;
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Hero_Panda_Transform).Forget();
    HeroFormCommands::SendTransform(_context, _heroController, _targetHeroIndex);
    RefreshUI();
}

} // namespace Morvane::Template
