#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/ActiveObjectList.h"

#include <span>
#include <vector>

namespace Morvane::Template {

/// Marks a rectangle that toasts keep clear of while it shows: a popup's frame, the tutorial's text box. Toasts stand
/// above popups, so without it a notice could hide a popup's title and close button. `ToastManager` moves a toast
/// that would cover one to the nearest free height above or below it, and back once it is gone. Main thread only.
class ToastClearance final : public Engine::Component {
public:
    FIELDS(ToastClearance)

    /// The marks now enabled, in the order they came.
    static const std::vector<Engine::Ref<ToastClearance>>& Active() { return _active.Items(); }
    /// The marked rectangle in window pixels.
    Engine::Rect ScreenRect() const;

    /// Where a toast's centre goes (a height in window pixels) so that `toast`, moved only up or down, covers none of
    /// the `marks` it spans across and stays between `bottom` and `top`: its own height when it covers none, else
    /// the nearest free height just above or below a mark, `gap` pixels off it. With no free height it stays.
    static float ClearHeight(
        const Engine::Rect& toast, std::span<const Engine::Rect> marks, float bottom, float top, float gap);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline ActiveObjectList<ToastClearance> _active;
};

} // namespace Morvane::Template
