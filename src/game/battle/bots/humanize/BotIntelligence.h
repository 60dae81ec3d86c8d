#pragma once

#include <algorithm>

namespace Morvane::Template {

/// Turns a persona's intelligence percentage into the knobs of the tick loop: up to the baseline only the gate
/// weakens; above it the bot acts faster, steadier and more often.
class BotIntelligence final {
public:
    static constexpr int BaselinePercent = 20;
    static constexpr float MinIntervalMultiplier = 0.4f;
    static constexpr float MaxExtraDecisionChance = 0.8f;

    explicit BotIntelligence(int percent)
        : RawPercent(std::clamp(percent, 0, 100))
        , GatePassPercent(RawPercent < BaselinePercent ? 5 * RawPercent : 100)
        , DecisionIntervalMultiplier(1.0f - 0.6f * Excess(RawPercent))
        , SuboptimalChanceMultiplier(1.0f - Excess(RawPercent))
        , ExtraDecisionChance(MaxExtraDecisionChance * Excess(RawPercent))
    {
    }

    const int RawPercent;
    const int GatePassPercent;
    const float DecisionIntervalMultiplier;
    const float SuboptimalChanceMultiplier;
    const float ExtraDecisionChance;

private:
    static float Excess(int percent)
    {
        return std::clamp(static_cast<float>(percent - BaselinePercent) / 80.0f, 0.0f, 1.0f);
    }
};

} // namespace Morvane::Template
