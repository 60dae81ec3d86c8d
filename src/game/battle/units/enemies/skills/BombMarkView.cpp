/*
 * Turns the time left into label text, writing only when the whole second changes.
 */
#include "game/battle/units/enemies/skills/BombMarkView.h"

#include "engine/scene/ComponentRegistry.h"

#include <cmath>
#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(BombMarkView);

void BombMarkView::SetRemainSeconds(float remain)
{
    // 2.1 and 3.0 both show 3; 0 appears only when no time remains.
    const int seconds = static_cast<int>(std::ceil(remain));
    if (seconds == _lastSeconds)
        return;
    _lastSeconds = seconds;
    if (_timerText)
        _timerText->SetText(std::to_string(seconds));
}

} // namespace Morvane::Template
