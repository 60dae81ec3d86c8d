/*
 * Finds the nearest free place for a toast along one axis, keeping no state between calls. Both
 * searches try the resting place first, then places a gap off the marks' edges, and take the free
 * one closest to rest.
 */
#include "game/ui/toolkit/toast/ToastClearance.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(ToastClearance);

float ToastClearance::ClearHeight(const Engine::Rect& toast, std::span<const Engine::Rect> marks, float bottom,
    float top, float gap, std::span<const Engine::Rect> downward, std::span<const Engine::Rect> notices)
{
    const float half = toast.height * 0.5f;
    const float rest = toast.Center().y;
    const auto isFree = [&](float centre, bool ofNotices) {
        if (centre - half < bottom || centre + half > top)
            return false;
        const Engine::Rect moved { toast.x, centre - half, toast.width, toast.height };
        const auto covers = [&](const Engine::Rect& mark) { return Overlaps(moved, mark); };
        return std::ranges::none_of(marks, covers) && (!ofNotices || std::ranges::none_of(notices, covers));
    };
    const auto nearest = [&](bool belowOnly, bool ofNotices) {
        std::optional<float> best;
        const auto beside = [&](const Engine::Rect& mark) {
            // A toast 100 high centred at 500, with a gap of 18 and a mark from 470 to 600, gets
            // 668 above and 402 below; 402 is nearer. Marks it does not cover are tried too, as
            // the place beside one may be taken by another.
            for (const float centre : { mark.Top() + gap + half, mark.Bottom() - gap - half })
                if ((!belowOnly || centre < rest) && (!best || std::abs(centre - rest) < std::abs(*best - rest))
                    && isFree(centre, ofNotices))
                    best = centre;
        };
        std::ranges::for_each(marks, beside);
        if (ofNotices)
            std::ranges::for_each(notices, beside);
        return best;
    };
    const bool sentDown
        = std::ranges::any_of(downward, [&](const Engine::Rect& mark) { return Overlaps(toast, mark); });
    // Clear of the other notices when there is room for that; else over them, clear of what the screen marks.
    for (const bool ofNotices : { true, false }) {
        // A toast sent down may still go above when nothing below is free, and does so before the
        // notices are given up.
        if (isFree(rest, ofNotices))
            return rest;
        if (sentDown)
            if (const std::optional<float> below = nearest(true, ofNotices))
                return *below;
        if (const std::optional<float> there = nearest(false, ofNotices))
            return *there;
        // Without notices the second pass would only repeat the first.
        if (notices.empty())
            break;
    }
    return rest;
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
        // A toast 300 wide centred at 500, with a gap of 12 and a mark from 600 to 700, gets 438
        // or 862 and takes 438. With `left` at 300 it would stick out there, its edge at 288, and
        // 862 is taken if free.
        for (const float centre : { mark.Left() - gap - half, mark.Right() + gap + half })
            if (isFree(centre) && (!best || std::abs(centre - rest) < std::abs(*best - rest)))
                best = centre;
    }
    // Also empty when the toast covers no mark but reaches past a side at rest, since only covered
    // marks offer places.
    return best;
}

} // namespace Morvane::Template
