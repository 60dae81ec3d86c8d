#pragma once

#include "engine/reflect/Reflect.h"

#include <vector>

namespace Morvane::Template {

/// A target level for an in-battle upgrade and how eagerly to invest on the way: the curve maps the progress
/// towards the target (0 at level 1, 1 at the target) to an intensity 0..1, linear between its keys.
class UpgradeTargetSettings final {
public:
    struct InvestmentKey {
        float _time = 0.0f;
        float _value = 0.0f;
        FIELDS(InvestmentKey, _time, _value)
    };

    int _targetLevel = 0;
    std::vector<InvestmentKey> _investmentCurve { { 0.0f, 1.0f }, { 1.0f, 0.0f } };
    FIELDS(UpgradeTargetSettings, _targetLevel, _investmentCurve)

    int TargetLevel() const { return _targetLevel; }
    /// A target above 1 is a target.
    bool IsEnabled() const { return _targetLevel > 1; }
    bool HasReachedTarget(int level) const { return IsEnabled() && level >= _targetLevel; }
    /// 1 without a target; else the curve at the level's progress towards the target, clamped to 0..1.
    float EvaluateIntensity(int level) const;
    /// The base chance without a target, else scaled by the intensity.
    float GetEffectiveChance(float baseChance, float intensity) const
    {
        return _targetLevel < 2 ? baseChance : baseChance * intensity;
    }
};

} // namespace Morvane::Template
