#pragma once

#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Component;
namespace UI {
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// The rises of the one-shot floating labels playing now (damage numbers, gained amounts): each waits, then rises by
/// its anchored position (its local position without a rectangle) and fades its label to clear, both eased, as a tween
/// sequence of a wait, then a rise joined by a fade, would play it frame by frame. They are advanced by one system of
/// the frame loop just before the tween system, so that a rise moves in the frames its sequence would have: one
/// started by a tween's callback, as a hit landing at the end of a throw, first moves in the next frame, as a sequence
/// made then would. A field with a thousand numbers up costs one pass over two flat lists read in order: the clocks,
/// which are all a label still waiting costs, and beside them what a moving one needs to reach its rectangle, node and
/// label.
/// Unsafe: main thread only; static state, one per process.
class FloatingRises {
public:
    /// Where the tween system runs in the frame's update phase (see TweenManager).
    static constexpr int TweenSystemOrder = 500;

    /// What one rise moves and how. The start of the rise and of the fade is what stands when the rise begins.
    struct Motion {
        Engine::UI::RectTransform* rect = nullptr; // null: the owner's node moves by its local position
        Engine::UI::Label* text = nullptr; // null: nothing fades
        float startDelay = 0; // seconds before the rise
        float duration = 0; // seconds of the rise and fade
        float endY = 0; // the anchored (or local) y it rises to
        Engine::Ease ease = Engine::Ease::OutQuad;
        bool unscaled = false; // plays on unscaled time (while the game is paused too)
    };
    /// Called once a rise has played out, its entry already gone; not when it is stopped.
    using Ended = void (*)(Engine::Component& owner);

    /// Starts a rise of `owner`'s; returns its slot, which `Stop` takes.
    static int Start(Engine::Component& owner, const Motion& motion, Ended ended);
    /// Stops the rise in `slot` if it is still `owner`'s.
    static void Stop(int slot, const Engine::Component& owner);

private:
    static void Advance();
};

} // namespace Morvane::Template
