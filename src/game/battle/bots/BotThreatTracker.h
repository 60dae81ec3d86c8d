#pragma once

#include <deque>

namespace Morvane::Template {

/// How many lives the bot lost lately, relative to its maximum. Life gains (shields, healing) do not offset losses.
class BotThreatTracker final {
public:
    struct LossRecord {
        float Time = 0.0f; // seconds
        int Amount = 0; // lives
    };

    /// The threat level 0..1 of the losses within the window; 0, with nothing recorded, while the maximum is below 1.
    float Update(int currentLife, int maxLife, float now);

    float WindowSeconds() const { return _windowSeconds; }
    void WindowSeconds(float seconds) { _windowSeconds = seconds; }
    float LastLossTime() const { return _lastLossTime; }
    void LastLossTime(float time) { _lastLossTime = time; }

private:
    std::deque<LossRecord> _records;
    int _lastObservedLife = -1;
    float _windowSeconds = 15.0f;
    float _lastLossTime = -999.0f;
};

} // namespace Morvane::Template
