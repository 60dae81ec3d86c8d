/*
 * Turns a touch into a two-axis input value. `OnPointerDown` decides whether the touch counts and
 * places the stick, `OnDrag` moves the knob and sends the direction, and `OnPointerUp` sends zero
 * and hides the stick. `_isTouchAccepted` links the three: drags are ignored unless the press was
 * accepted.
 */
#include "game/ui/toolkit/input/TouchActivator.h"

#include "engine/input/InputControls.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(TouchActivator);

namespace {

// Puts `rect` at a point of its parent's own space (the parent's pivot at the origin).
void PlaceAt(Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& parent, glm::vec2 point)
{
    // An anchored position counts from the anchor, while `point` counts from the parent's pivot,
    // so the distance between the two is taken off. For a 200x100 parent with pivot (0.5, 0.5) and
    // anchors at (0, 0), that distance is (-100, -50), and point (10, 20) becomes (110, 70).
    const glm::vec2 anchor = (rect.AnchorMin() + rect.AnchorMax()) * 0.5f;
    rect.SetAnchoredPosition(point - (anchor - parent.Pivot()) * parent.Size());
}

} // namespace

void TouchActivator::OnCreate()
{
    _canvas = GetNode().GetComponentInParent<Engine::UI::Canvas>(true);
    if (!_joystickRoot)
        return;
    // Without a parent rect, a press still shows the stick, but at its previous place.
    if (const auto parent = _joystickRoot->GetNode().Parent())
        _parentRect = parent->GetComponent<Engine::UI::RectTransform>();
    _joystickRoot->GetNode().SetActive(false);
    // The stick never catches a touch itself.
    for (const auto& graphic : _joystickRoot->GetNode().GetComponentsInChildren<Engine::UI::Graphic>(true))
        graphic->SetRaycastTarget(false);
}

bool TouchActivator::IsOverOtherUi() const
{
    const Engine::Node& own = GetNode();
    const Engine::Node* stick = _joystickRoot ? &_joystickRoot->GetNode() : nullptr;
    // Only nodes with a `Graphic` block the touch, so plain containers do not. This node and
    // everything under the stick are left out, or the joystick would block itself.
    for (const Engine::Ref<Engine::Node>& hovered : Engine::UI::EventSystem::Hovered()) {
        if (!hovered || hovered.TryGet() == &own)
            continue;
        if (stick && (hovered.TryGet() == stick || hovered->IsChildOf(*stick)))
            continue;
        if (hovered->GetComponent<Engine::UI::Graphic>())
            return true;
    }
    return false;
}

void TouchActivator::OnPointerDown(const Engine::UI::PointerEvent& event)
{
    if (!_joystickRoot)
        return;
    if (IsOverOtherUi()) {
        _isTouchAccepted = false;
        return;
    }
    _isTouchAccepted = true;
    if (_parentRect)
        if (const auto local = _parentRect->ScreenToLocal(event.position))
            PlaceAt(*_joystickRoot, *_parentRect, *local);
    if (_handle)
        PlaceAt(*_handle, *_joystickRoot, { 0, 0 });
    _joystickRoot->GetNode().SetActive(true);
    SendValue({ 0, 0 });
}

void TouchActivator::OnDrag(const Engine::UI::PointerEvent& event)
{
    // A range of 0 or less would break the division below.
    if (!_isTouchAccepted || !_joystickRoot || _movementRange <= 0)
        return;
    const auto local = _joystickRoot->ScreenToLocal(event.position);
    if (!local)
        return;
    glm::vec2 offset = *local;
    // Keeps the knob inside the circle without changing its direction. With a range of 50, an
    // offset of (60, 80) has length 100 and becomes (30, 40), which is sent as (0.6, 0.8).
    if (glm::length(offset) > _movementRange)
        offset = glm::normalize(offset) * _movementRange;
    if (_handle)
        PlaceAt(*_handle, *_joystickRoot, offset);
    _inputVector = offset / _movementRange;
    SendValue(_inputVector);
}

void TouchActivator::OnPointerUp(const Engine::UI::PointerEvent&)
{
    _isTouchAccepted = false;
    // Sent for refused touches too. After a drag it replaces the last direction, which would
    // otherwise remain the last value sent.
    SendValue({ 0, 0 });
    _inputVector = { 0, 0 };
    if (_joystickRoot)
        _joystickRoot->GetNode().SetActive(false);
    if (_handle && _joystickRoot)
        PlaceAt(*_handle, *_joystickRoot, { 0, 0 });
}

void TouchActivator::SendValue(glm::vec2 value)
{
    Engine::InputControls::SetVector2(m_ControlPath, value);
}

} // namespace Morvane::Template
