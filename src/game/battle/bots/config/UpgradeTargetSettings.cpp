/*
 * Turns an upgrade level into an investment intensity by sampling the configured curve.
 */
#include "game/battle/bots/config/UpgradeTargetSettings.h"

#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Morvane::Template {

float UpgradeTargetSettings::EvaluateIntensity(int level) const
{
    if (_targetLevel < 2)
        return 1.0f;
    // A target of at least 2 keeps the divisor positive. Level 4 of 11 gives 0.3, and levels past
    // the target stay at 1.
    const float t = std::clamp(static_cast<float>(level - 1) / static_cast<float>(_targetLevel - 1), 0.0f, 1.0f);
    if (_investmentCurve.empty())
        return 1.0f;
    Engine::Curve<float> curve;
    for (const InvestmentKey& key : _investmentCurve)
        curve.keys.push_back({ key._time, key._value });
    return std::clamp(curve.Sample(t), 0.0f, 1.0f);
}

} // namespace Morvane::Template
