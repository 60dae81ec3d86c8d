#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

namespace Engine::UI {

class RectTransform;

/// What happens when content is dragged past its edge: it springs back, stops, or goes on. A plain enumeration.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };
ENUM_NAMES(ScrollMovement, Elastic, Clamped, Unrestricted)

/// Content larger than its viewport, moved by dragging (on either or both axes) and by the mouse wheel, with inertia
/// and an elastic edge, clipped to the viewport. The viewport is the scroll view's own rectangle unless
/// `SetViewport` names another (a child called "Viewport" is taken on its own). Normalised positions run 0 to 1:
/// x from the left, y from the bottom, so vertical 1 is the top. Moves run on unscaled time. Unsafe: main thread
/// only; `content` must be a child of the viewport, without rotation.
class ScrollView final : public Component, public IDragHandler, public IScrollHandler, public IPointerDownHandler {
public:
    FIELDS(ScrollView, _content, _horizontal, _vertical, _movement, _elasticity, _inertia, _decelerationRate,
        _scrollSensitivity)

    RectTransform* Content() const;
    void SetContent(const Ref<RectTransform>& content);
    RectTransform* Viewport() const;
    void SetViewport(const Ref<RectTransform>& viewport);

    glm::vec2 NormalizedPosition() const;
    /// Lays the canvas out first when it is due, so that it can follow a change of content at once.
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    /// Units per second of the content's inertia.
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = { 0, 0 }; }
    /// Whether a released drag glides on.
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia)
    {
        _inertia = inertia;
        if (!inertia)
            StopMovement();
    }
    /// Raised with the normalised position whenever the content moved.
    Event<glm::vec2>& ValueChanged() { return _valueChanged; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min, max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// How far the content must move to sit inside the view.
    glm::vec2 Offset(glm::vec2 delta) const;
    void MoveContentTo(glm::vec2 anchored);
    std::optional<glm::vec2> PointerInViewport(glm::vec2 screen) const;

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = 0.1f; // seconds to spring back
    bool _inertia = true;
    float _decelerationRate = 0.135f; // of the velocity kept after a second
    float _scrollSensitivity = 60; // units per wheel notch

    Ref<RectTransform> _viewport;
    glm::vec2 _velocity { 0, 0 };
    bool _dragging = false;
    glm::vec2 _dragStartPointer { 0, 0 };
    glm::vec2 _dragStartContent { 0, 0 };
    glm::vec2 _previousAnchored { 0, 0 };
    bool _laidOut = false; // false until the canvas has laid the view and its content out since they were switched on
    Event<glm::vec2> _valueChanged;
};

} // namespace Engine::UI
