#pragma once

#include "engine/render/Geometry.h"
#include "game/ui/toolkit/ClearanceMark.h"

#include <optional>
#include <span>

namespace Morvane::Template {

/// Marks a rectangle that toasts keep clear of while it shows: a popup's frame, the tutorial's text box. Toasts stand
/// above popups, so without it a notice could hide a popup's title and close button. `ToastManager` moves a toast
/// that would cover one to the nearest free height above or below it, and back once it is gone. A mark that
/// `tapsThrough` stands where a tap anywhere on the window goes on (the tutorial's words): while it shows, toasts let
/// taps through to the layers under them, or a tap over a notice would close it and leave the words standing. A mark
/// that `sendsNoticesDown` has a queued notice that it would cover go under it when there is room (a duel's lanes,
/// above which the top bar holds the wave and the player's name); banners shown at once take the nearer side. A mark
/// that `sendsNoticesAside` (a speech bubble beside a card) has a toast step sideways off it where the other marks
/// leave it, when the screen has room there: going under it took the toast over the field below. A mark that
/// `bannersOver` keeps off it only the toasts that answer at once (a refusal, a reward): the battle's banners, on a
/// layer of their own, may stand over it (a duel's wave and timer, whose top bar is the banners' band above the
/// lanes, where a refusal hid them for its seconds).
/// Main thread only.
class ToastClearance final : public ClearanceMark<ToastClearance> {
public:
    FIELDS(ToastClearance, _tapsThrough, _sendsNoticesDown, _sendsNoticesAside, _bannersOver)

    bool TapsThrough() const { return _tapsThrough; }
    bool SendsNoticesDown() const { return _sendsNoticesDown; }
    bool SendsNoticesAside() const { return _sendsNoticesAside; }
    bool BannersOver() const { return _bannersOver; }

    /// Where a toast's centre goes (a height in window pixels) so that `toast`, moved only up or down, covers none of
    /// the `marks` it spans across and stays between `bottom` and `top`: its own height when it covers none, else
    /// the nearest free height just above or below a mark, `gap` pixels off it; the nearest free one under its own
    /// height, when there is one, if it covers one of `downward`. It keeps clear of the `notices` shown (other toasts)
    /// too while that leaves it a free height; with none, it lies over them where it is clear of the `marks` alone,
    /// rather than over what they mark. With no free height at all it stays.
    static float ClearHeight(const Engine::Rect& toast, std::span<const Engine::Rect> marks, float bottom, float top,
        float gap, std::span<const Engine::Rect> downward = {}, std::span<const Engine::Rect> notices = {});
    /// Where a toast's centre goes (across, in window pixels) so that `toast`, moved only sideways, covers none of the
    /// `marks` and stays between `left` and `right`: where it is when it covers none, else the nearest place just
    /// beside a mark it covers, `gap` pixels off it; none when no such place is free.
    static std::optional<float> ClearAcross(
        const Engine::Rect& toast, std::span<const Engine::Rect> marks, float left, float right, float gap);

private:
    bool _tapsThrough = false;
    bool _sendsNoticesDown = false;
    bool _sendsNoticesAside = false;
    bool _bannersOver = false;
};

} // namespace Morvane::Template
