#include "game/ui/toolkit/toast/ToastClearance.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(ToastClearance);

float ToastClearance::ClearHeight(const Engine::Rect& toast, std::span<const Engine::Rect> marks, float bottom,
    float top, float gap, std::span<const Engine::Rect> downward)
{
    const float half = toast.height * 0.5f;
    const float rest = toast.Center().y;
    const auto isFree = [&](float centre) {
        if (centre - half < bottom || centre + half > top)
            return false;
        const Engine::Rect moved { toast.x, centre - half, toast.width, toast.height };
        for (const Engine::Rect& mark : marks)
            if (Overlaps(moved, mark))
                return false;
        return true;
    };
    if (isFree(rest))
        return rest;
    const auto nearest = [&](bool belowOnly) {
        float best = rest;
        float bestDistance = INFINITY;
        for (const Engine::Rect& mark : marks) {
            for (const float centre : { mark.Top() + gap + half, mark.Bottom() - gap - half }) {
                const float distance = std::abs(centre - rest);
                if ((!belowOnly || centre < rest) && distance < bestDistance && isFree(centre)) {
                    best = centre;
                    bestDistance = distance;
                }
            }
        }
        return best;
    };
    if (std::ranges::any_of(downward, [&](const Engine::Rect& mark) { return Overlaps(toast, mark); }))
        if (const float below = nearest(true); below != rest)
            return below;
    return nearest(false);
}

std::optional<float> ToastClearance::ClearAcross(
    const Engine::Rect& toast, std::span<const Engine::Rect> marks, float left, float right, float gap)
{
    const float half = toast.width * 0.5f;
    const float rest = toast.Center().x;
    const auto isFree = [&](float centre) {
        if (centre - half < left || centre + half > right)
            return false;
        const Engine::Rect moved { centre - half, toast.y, toast.width, toast.height };
        return std::ranges::none_of(marks, [&](const Engine::Rect& mark) { return Overlaps(moved, mark); });
    };
    if (isFree(rest))
        return rest;
    std::optional<float> best;
    for (const Engine::Rect& mark : marks) {
        if (!Overlaps(toast, mark))
            continue;
        for (const float centre : { mark.Left() - gap - half, mark.Right() + gap + half })
            if (isFree(centre) && (!best || std::abs(centre - rest) < std::abs(*best - rest)))
                best = centre;
    }
    return best;
}

} // namespace Morvane::Template
