#pragma once

#include "engine/base/Ref.h"

#include <glm/vec2.hpp>

namespace Engine {
class Node;
}

namespace Engine::UI {

/// One pointer event as the UI hands it to handlers, in window pixels with the origin at the lower left. A plain
/// value; `pressed` may be dead by the time a handler keeps it.
struct PointerEvent {
    glm::vec2 position { 0, 0 };
    /// Movement since the last event of this press.
    glm::vec2 delta { 0, 0 };
    glm::vec2 pressPosition { 0, 0 };
    /// Mouse-wheel notches (y up) for scroll events.
    glm::vec2 scroll { 0, 0 };
    /// The node first hit when the press began.
    Ref<Node> pressed;
    /// Whether a drag began during this press.
    bool dragging = false;
};

/// Handler interfaces: a component that implements one gets the event for hits on its node or any descendant (the
/// nearest handler up from the hit wins). Handlers run as error boundaries. Unsafe: main thread only.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};
/// Up over the same handler that got the down, without a drag taken by someone else in between.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;

protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~IPointerExitHandler() = default;
};
/// Drags: begin once the pointer moved past the drag threshold, then every move, then end on release.
class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) { (void)event; }

protected:
    ~IDragHandler() = default;
};
/// Mouse-wheel turns over the node.
class IScrollHandler {
public:
    virtual void OnScroll(const PointerEvent& event) = 0;

protected:
    ~IScrollHandler() = default;
};
/// Gets typed text while it is the selected element (a text input); selection moves with presses.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    ~ISelectHandler() = default;
};

} // namespace Engine::UI
