#pragma once

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// Level brackets of co-op matching: five levels to a bracket, and how many brackets away a waiting player accepts a
/// partner, widening with the time already spent waiting. The stages are squeezed so that the last one ends at least a
/// second before the bot time-out.
class MatchLevelRangeGate final {
public:
    static constexpr int32_t UNLIMITED_GAP = -1;
    static constexpr int32_t BRACKET_LEVEL_WIDTH = 5;

    /// One step of the widening: for `_duration` seconds the gap is `_allowedGap`.
    struct Stage {
        float _duration = 0; // seconds
        int32_t _allowedGap = 0;
    };

    MatchLevelRangeGate();

    /// Levels 1-5 are bracket 0, 6-10 bracket 1, ...
    static int32_t GetBracketIndex(int32_t playerLevel) noexcept;
    /// Whether a viewer who accepts `viewerAllowedGap` brackets (-1: any) accepts the target's bracket.
    static bool CanSee(int32_t viewerBracket, int32_t viewerAllowedGap, int32_t targetBracket) noexcept;
    float CalculateScale(float botTimeoutSeconds) const noexcept;
    /// -1 once the stages are over, or when they do not apply.
    int32_t GetAllowedGap(float elapsedSeconds, float botTimeoutSeconds) const noexcept;

private:
    std::vector<Stage> _stages;
    float _openStageMinSeconds = 1.0f;
};

} // namespace Morvane::Template
