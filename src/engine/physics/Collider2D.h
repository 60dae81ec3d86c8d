#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {

class ITriggerHandler2D;
class Node;

namespace Detail {
/// The trigger handlers of a collider's node, in component order, with the calls each has shown it does not override;
/// the physics world keeps them with the collider, so that a collider switched off and on again (a pooled projectile)
/// keeps them. They hold while the node's components version is the one they were found at; one destroyed since and
/// still on the node is passed over at its turn.
struct TriggerHandlers {
    struct Handler {
        Ref<Component> component;
        Component* raw = nullptr; // the component itself, for a call that has yet to run any code
        ITriggerHandler2D* handler = nullptr;
        uint8_t ignored = 0; // `ITriggerHandler2D::Call` bits
    };
    uint64_t componentsVersion = 0; // the node's, when the list was found; 0 before, which no node has
    std::vector<Handler> list;
    uint8_t ignored = 0; // the calls that every handler in the list ignores
};
} // namespace Detail

/// Physics layers a collider may meet, one bit per layer (0 to 31).
using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

/// A collider's outline in world space: a circle, or a convex polygon of at most eight corners. A plain value.
struct ColliderShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    glm::vec2 center { 0, 0 };
    float radius = 0;
    std::vector<glm::vec2> points;
};

/// A trigger area on its node, placed by the node's world transform (position, rotation about z and scale). While
/// enabled on an active node it takes part in every physics step, which tells the components of both nodes that
/// implement `ITriggerHandler2D` when another collider enters, stays in or leaves it. No bodies are simulated.
/// Unsafe: main thread only; switching a collider off drops its contacts without exit callbacks, so switching it on
/// again raises enter for everything inside.
class Collider2D : public Component {
public:
    FIELDS(Collider2D, _layer, _offset)

    Collider2D();
    ~Collider2D() override;

    /// Unique in the process, kept for the collider's whole life and never reused.
    uint32_t Id() const noexcept { return _id; }
    int Layer() const noexcept { return _layer; }
    /// 0 to 31; other values are clamped.
    void SetLayer(int layer);
    glm::vec2 Offset() const noexcept { return _offset; }
    void SetOffset(glm::vec2 offset)
    {
        _offset = offset;
        Reshaped();
    }

    /// The outline in world space, from the node's transform now.
    virtual ColliderShape WorldShape() const = 0;
    bool ContainsPoint(glm::vec2 point) const;
    /// The nearest point of the area to `point`: the point itself when it lies inside.
    glm::vec2 ClosestPoint(glm::vec2 point) const;
    glm::vec2 BoundsCenter() const;
    glm::vec2 BoundsMin() const;
    glm::vec2 BoundsMax() const;

    /// Switches the collider on now and off again right after the next physics step, so the contacts of exactly
    /// one step are reported; no overlap test runs at the call.
    void Pulse();
    /// Whether it takes part in physics steps now.
    bool IsInWorld() const noexcept { return _inWorld; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The node's world transform applied to a point of the collider's own space (offset included).
    glm::vec2 ToWorld(glm::vec2 local) const;
    /// Every setter of the outline calls it; a collider in the world is placed again at the next sync.
    void Reshaped() noexcept;

private:
    friend class PhysicsWorld;

    int _layer = 0;
    glm::vec2 _offset { 0, 0 };
    uint32_t _id;
    int64_t _pulseUntilStep = -1;
    bool _inWorld = false;
    Detail::TriggerHandlers _triggerHandlers;
};

/// A circle of `radius` about the offset; scaled by the node's largest scale.
class CircleCollider2D final : public Collider2D {
public:
    FIELDS(CircleCollider2D, _radius)

    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius)
    {
        _radius = radius;
        Reshaped();
    }
    ColliderShape WorldShape() const override;
    /// The outline in world space of a circle of `radius` about `offset` on `node`: `WorldShape` of a circle with
    /// those values, for a caller that keeps them apart from the collider.
    static ColliderShape WorldCircle(const Node& node, glm::vec2 offset, float radius);

private:
    float _radius = 0.5f;
};

/// A rectangle of `size` centred on the offset, turned and scaled with the node.
class BoxCollider2D final : public Collider2D {
public:
    FIELDS(BoxCollider2D, _size)

    glm::vec2 Size() const noexcept { return _size; }
    void SetSize(glm::vec2 size)
    {
        _size = size;
        Reshaped();
    }
    ColliderShape WorldShape() const override;

private:
    glm::vec2 _size { 1, 1 };
};

/// A convex outline of three to eight points in the node's space (a beam); a concave list is taken as its hull.
class PolygonCollider2D final : public Collider2D {
public:
    FIELDS(PolygonCollider2D, _points)

    const std::vector<glm::vec2>& Points() const noexcept { return _points; }
    void SetPoints(std::vector<glm::vec2> points)
    {
        _points = std::move(points);
        Reshaped();
    }
    ColliderShape WorldShape() const override;

private:
    std::vector<glm::vec2> _points { { -0.5f, -0.5f }, { 0.5f, -0.5f }, { 0.5f, 0.5f }, { -0.5f, 0.5f } };
};

/// Told of the trigger contacts of any collider on its node. Called during the physics step (EarlyUpdate), enabled
/// components only; each call is its own error boundary. A call that a handler does not override reaches it once and
/// then no more, so an override never calls the one it replaces.
class ITriggerHandler2D {
public:
    /// The three calls, one bit each.
    enum Call : uint8_t { Enter = 1, Stay = 2, Exit = 4 };

    virtual void OnTriggerEnter2D(Collider2D& other) { Ignore(Enter); }
    virtual void OnTriggerStay2D(Collider2D& other) { Ignore(Stay); }
    virtual void OnTriggerExit2D(Collider2D& other) { Ignore(Exit); }

    /// The calls it has shown it does not override.
    uint8_t IgnoredCalls() const noexcept { return _ignored; }

protected:
    ~ITriggerHandler2D() = default;

private:
    void Ignore(Call call) noexcept { _ignored |= call; }

    uint8_t _ignored = 0;
};

/// Told when the pointer went down on a collider of its node (see `PhysicsWorld::PointerDown`).
class IColliderPointerHandler {
public:
    virtual void OnColliderPointerDown(glm::vec2 worldPoint) = 0;

protected:
    ~IColliderPointerHandler() = default;
};

} // namespace Engine
