#pragma once

#include "game/battle/units/enemies/status/IDebuffProcessor.h"

namespace Morvane::Template {

class UnitEffectHandler;

/// The shared part of the processors that show their type while it lasts: its tint on the sprites, its effect
/// above the enemy, or both. Skipped when the target is not an enemy or has no effect handler.
class DebuffVisualProcessor : public IDebuffProcessor {
public:
    void OnApply(const Engine::Ref<IUnit>& target, const DebuffInfo& info) override;
    void OnRemove(const Engine::Ref<IUnit>& target, const DebuffInfo& info) override;

    /// The effect handler of an enemy target, or empty.
    static Engine::Ref<UnitEffectHandler> EffectHandlerOf(const Engine::Ref<IUnit>& target);

protected:
    DebuffVisualProcessor(EDebuffType type, bool tint, bool effect, bool effectNeedsValue = false)
        : _type(type)
        , _tint(tint)
        , _effect(effect)
        , _effectNeedsValue(effectNeedsValue)
    {
    }

private:
    void Show(const Engine::Ref<IUnit>& target, const DebuffInfo& info, bool on);

    EDebuffType _type;
    bool _tint;
    bool _effect;
    bool _effectNeedsValue; // the effect shows only for an entry with a value
};

} // namespace Morvane::Template
