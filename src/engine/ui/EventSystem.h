#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Component;
} // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;

/// Gets this frame's typed text while it is the selected element. Called on the main thread during dispatch.
class ITextInputHandler {
public:
    virtual void OnTextEvent(const TextEvent& event) = 0;

protected:
    ~ITextInputHandler() = default;
};

/// One graphic under a point. `blocksWorld` is false for world-following UI, whose hits leave the world's own
/// pointer handling alone. A plain value; its handles may be dead once the frame goes on.
struct UiRaycastHit {
    Ref<Graphic> graphic;
    Ref<Node> node;
    Ref<Canvas> canvas;
    bool blocksWorld = true;
    int layer = 0;
    int depth = 0;
};

/// What a tap aimed at a node met: the node itself, something in front of it, or nothing it can be tapped at. A
/// plain value.
struct TapResult {
    bool tapped = false;
    /// Why not, for a person: "covered by Dimmer", "covered by dim (in Popup_Offer)", "not on screen".
    std::string reason;
    Ref<Node> hit;
};

/// Hands this frame's pointer and text to the UI: raycasts over every canvas (front first), pointer down, up, click,
/// drag, enter and exit, wheel scrolls and typed text to the nearest handler up from what was hit. Runs in
/// EarlyUpdate right after `Input`, on unscaled time, so it works while the game is paused. Unsafe: main thread
/// only; handlers are error boundaries, and a handler may destroy what it handles.
class EventSystem final {
public:
    /// Adds the dispatch to the frame loop (and `Input`'s polling); canvases call it when they are enabled.
    static void Install();

    /// Every raycast-target graphic under a window pixel, front first: higher canvas layer, then later in draw order.
    static std::vector<UiRaycastHit> RaycastAll(glm::vec2 screen);
    /// The same into a list that is cleared first; a list kept for reuse stops allocating once it has room.
    static void RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& results);
    /// Whether a blocking UI graphic is under the point (world-following UI does not count), or was when a press of
    /// this frame at the point was dispatched.
    static bool IsPointerOverUi(glm::vec2 screen);
    /// The same at the pointer's current place.
    static bool IsPointerOverUi();
    /// Appends what this frame's presses at the point met as they were dispatched. A press and release within one
    /// frame (a touchpad's tap, a quick click) may have hidden what they hit before the world's handlers look: an
    /// emoticon list closed by its pick still lay over the board the press came down on.
    static void AppendPressHits(glm::vec2 screen, std::vector<UiRaycastHit>& results);
    /// Pressed this frame over no blocking UI: the world's tap.
    static bool PointerDownThisFrame();
    /// The nodes under the pointer, front first, as of its last move.
    static const std::vector<Ref<Node>>& Hovered();

    /// The element that gets typed text (a text input), if any.
    static Ref<Component> Selected();
    static void SetSelected(Component* component);

    /// Taps the centre of a node's rectangle through real hit testing, handled at the next frame. Refused, with the
    /// reason, when the node is inactive, off screen or covered by something that is not part of it.
    static TapResult Tap(const Node& target);
    /// Every node that takes taps (a click or press handler) and that a tap at its centre would reach now, front
    /// first: what a tool can list as tappable.
    static std::vector<Ref<Node>> Tappable();
    /// Drags from one node's centre to a point, over `steps` moves, all at the next frame.
    static TapResult Drag(const Node& from, glm::vec2 to, int steps = 8);
    /// The centre of a node's rectangle in window pixels.
    static glm::vec2 ScreenCenter(const Node& node);

    /// Window pixels a press must move to become a drag.
    static float DragThreshold();

    /// Dispatches this frame's input; the frame loop calls it.
    static void Process();
    /// Drops the press, hover and selection; for tests and scene changes.
    static void Reset();
};

} // namespace Engine::UI
