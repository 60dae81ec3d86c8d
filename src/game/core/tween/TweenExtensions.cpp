/*
 * Counts a label from one number to another, replacing any count already running on it.
 */
#include "game/core/tween/TweenExtensions.h"

#include "engine/base/Rounding.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <string>

namespace Morvane::Template {

TweenRef TweenExtensions::DoCountNumber(
    Engine::UI::Label* label, float startValue, float endValue, float duration, TweenCallback onComplete)
{
    if (!label)
        return {};
    // Without this, an older count would go on writing its own numbers into the same label.
    Engine::TweenManager::Kill(*label);
    const Engine::Ref<Engine::UI::Label> target(label, label);
    auto tween = Engine::Tweens::Float(*label, startValue, endValue, duration, [target](float value) {
        if (target)
            target->SetText(std::to_string(Engine::RoundHalfEvenToInt<int64_t>(value)));
    });
    tween->SetTarget(*label);
    // Runs fast, then slows: from 0 to 100 the label shows 75 at half the duration.
    tween->SetEase(Engine::Ease::OutQuad);
    tween->SetUnscaled();
    if (onComplete)
        tween->OnComplete(*label, [onComplete] { onComplete(); });
    return tween;
}

} // namespace Morvane::Template
