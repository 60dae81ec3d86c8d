/*
 * Turns successive life readings into a threat level by recording each drop with its time and
 * summing the recent ones against the maximum life.
 */
#include "game/battle/bots/BotThreatTracker.h"

#include <algorithm>

namespace Morvane::Template {

float BotThreatTracker::Update(int currentLife, int maxLife, float now)
{
    if (maxLife < 1)
        return 0.0f;
    // The first reading only sets the baseline, as -1 means none yet. A later fall from 10 to 7
    // records 3, which against a maximum of 20 gives 0.15.
    if (_lastObservedLife >= 0 && currentLife < _lastObservedLife) {
        _records.push_back({ now, _lastObservedLife - currentLife });
        _lastLossTime = now;
    }
    _lastObservedLife = currentLife;
    // Records are appended in call order, so with a rising clock the oldest is in front and the
    // loop can stop at the first one still inside the window.
    while (!_records.empty() && now - _records.front().Time > _windowSeconds)
        _records.pop_front();
    int lost = 0;
    for (const LossRecord& record : _records)
        lost += record.Amount;
    return std::clamp(static_cast<float>(lost) / static_cast<float>(maxLife), 0.0f, 1.0f);
}

} // namespace Morvane::Template
