/*
 * Switches a debuff type's tint and effect on with its first entry and off with its last. Both
 * directions run through `Show`, which picks the parts by the flags given at construction.
 */
#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

#include "game/battle/units/common/UnitEffectHandler.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

Engine::Ref<UnitEffectHandler> DebuffVisualProcessor::EffectHandlerOf(const Engine::Ref<IUnit>& target)
{
    const Engine::Ref<IEnemy> enemy = Engine::RefCast<IEnemy>(target);
    return enemy ? enemy->EffectHandler() : Engine::Ref<UnitEffectHandler>();
}

void DebuffVisualProcessor::Show(const Engine::Ref<IUnit>& target, const DebuffInfo& info, bool on)
{
    const Engine::Ref<UnitEffectHandler> effects = EffectHandlerOf(target);
    if (!effects)
        return;
    if (_tint)
        effects->SetDebuffShader(_type, on);
    // The value condition applies only to switching on. Switching off ignores it, so an effect
    // that was shown is also cleared when the last entry to leave has no value.
    if (_effect && (!on || !_effectNeedsValue || info.ValueCount >= 1))
        effects->SetDebuffEffect(_type, on);
}

void DebuffVisualProcessor::OnApply(const Engine::Ref<IUnit>& target, const DebuffInfo& info)
{
    Show(target, info, true);
}

void DebuffVisualProcessor::OnRemove(const Engine::Ref<IUnit>& target, const DebuffInfo& info)
{
    Show(target, info, false);
}

} // namespace Morvane::Template
