/*
 * Builds colliders' world-space outlines and answers point, nearest-point and bounds questions
 * about them. The queries call the virtual `WorldShape` afresh, so they follow the node as it is
 * now, not as the physics world last synced it. Boxes and polygons go through `Hull`, whose
 * counter-clockwise order `ContainsPoint` relies on. The enable and disable callbacks enter and
 * leave `PhysicsWorld`, and changes are reported to it only while the collider is in it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

REGISTER_COMPONENT(CircleCollider2D);
REGISTER_COMPONENT(BoxCollider2D);
REGISTER_COMPONENT(PolygonCollider2D);

namespace {

uint32_t NextId()
{
    static uint32_t next = 0;
    return ++next;
}

// Positive when `b` lies left of the line from `o` to `a`, zero when on it: (0,0), (1,0), (0,1)
// gives 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull, counter-clockwise, so that mirrored nodes and careless point lists still make a valid outline.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points)
{
    std::sort(
        points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // `unique` drops only neighbours, so it needs the sort above.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Popping on zero too drops points along a straight edge, leaving true corners only.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back starts at the second-last point, as the last is already in; `lower` keeps it
    // from popping the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The walk ends on its starting point, which is dropped here. Points all on one line leave
    // just two.
    hull.resize(k - 1);
    return hull;
}

glm::vec2 ClosestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    const glm::vec2 ab = b - a;
    const float length = ab.x * ab.x + ab.y * ab.y;
    // A segment of no length would divide by zero, so `a` stands for it.
    const float t = length > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

glm::vec2 PointToWorld(const Node& node, glm::vec2 offset, glm::vec2 local)
{
    const glm::vec3 world = node.TransformPoint({ local.x + offset.x, local.y + offset.y, 0 });
    return { world.x, world.y };
}

// A circle stays a circle under uneven scale: (2, -3) gives 3.
float ScaleOf(const Node& node)
{
    const glm::vec3 scale = node.LossyScale();
    return std::max(std::abs(scale.x), std::abs(scale.y));
}

float DistanceSquared(glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

ColliderShape PolygonOf(std::vector<glm::vec2> points)
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points = Hull(std::move(points));
    // Leading corners of a convex outline are still convex and in order, but the area beyond them
    // is lost.
    if (shape.points.size() > 8)
        shape.points.resize(8);
    return shape;
}

} // namespace

Collider2D::Collider2D()
    : _id(NextId())
{
}

Collider2D::~Collider2D()
{
    // Destroyed without its disable callback: the world lets go of it before its memory goes.
    if (_inWorld)
        PhysicsWorld::Remove(*this);
}

void Collider2D::SetLayer(int layer)
{
    // The layer is used as a shift into 32-bit masks, so it must stay within 0 to 31.
    _layer = std::clamp(layer, 0, 31);
    if (_inWorld)
        PhysicsWorld::Changed(*this);
}

void Collider2D::Reshaped() noexcept
{
    if (_inWorld)
        PhysicsWorld::Changed(*this);
}

void Collider2D::OnEnable()
{
    PhysicsWorld::Add(*this);
}

void Collider2D::OnDisable()
{
    PhysicsWorld::Remove(*this);
}

void Collider2D::Pulse()
{
    // Called after step 7 this gives 8, and step 8 switches the collider off at its end. Called
    // from a callback within step 8 it gives 9, so the collider outlasts the running step.
    _pulseUntilStep = PhysicsWorld::StepCount() + 1;
    // `Add` counts the pulse of a collider that enters the world, which is why the mark is set
    // before `SetEnabled`; one already inside is counted here.
    if (IsInWorld())
        PhysicsWorld::Pulsing();
    SetEnabled(true);
}

glm::vec2 Collider2D::ToWorld(glm::vec2 local) const
{
    return PointToWorld(GetNode(), _offset, local);
}

bool Collider2D::ContainsPoint(glm::vec2 point) const
{
    const ColliderShape shape = WorldShape();
    if (shape.kind == ColliderShape::Kind::Circle)
        return DistanceSquared(point, shape.center) <= shape.radius * shape.radius;
    if (shape.points.size() < 3)
        return false;
    // Inside means right of no edge; a point on the outline counts as inside.
    for (size_t i = 0; i < shape.points.size(); ++i)
        if (Cross(shape.points[i], shape.points[(i + 1) % shape.points.size()], point) < 0)
            return false;
    return true;
}

glm::vec2 Collider2D::ClosestPoint(glm::vec2 point) const
{
    const ColliderShape shape = WorldShape();
    if (shape.kind == ColliderShape::Kind::Circle) {
        const float distance = std::sqrt(DistanceSquared(point, shape.center));
        if (distance <= shape.radius || distance == 0)
            return point;
        // Center (0,0), radius 2 and point (6,0) give a factor of 1/3, hence (2,0).
        return shape.center + (point - shape.center) * (shape.radius / distance);
    }
    if (ContainsPoint(point) || shape.points.empty())
        return point;
    glm::vec2 best = shape.points[0];
    float bestDistance = std::numeric_limits<float>::max();
    // The modulo closes the outline, and also lets one or two leftover points work as segments.
    for (size_t i = 0; i < shape.points.size(); ++i) {
        const glm::vec2 candidate
            = ClosestOnSegment(shape.points[i], shape.points[(i + 1) % shape.points.size()], point);
        const float distance = DistanceSquared(candidate, point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

glm::vec2 Collider2D::BoundsMin() const
{
    const ColliderShape shape = WorldShape();
    if (shape.kind == ColliderShape::Kind::Circle)
        return shape.center - glm::vec2(shape.radius);
    glm::vec2 low(std::numeric_limits<float>::max());
    for (glm::vec2 p : shape.points)
        low = { std::min(low.x, p.x), std::min(low.y, p.y) };
    // Without points, `low` would still hold the largest float.
    return shape.points.empty() ? glm::vec2(0) : low;
}

glm::vec2 Collider2D::BoundsMax() const
{
    const ColliderShape shape = WorldShape();
    if (shape.kind == ColliderShape::Kind::Circle)
        return shape.center + glm::vec2(shape.radius);
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : shape.points)
        high = { std::max(high.x, p.x), std::max(high.y, p.y) };
    return shape.points.empty() ? glm::vec2(0) : high;
}

// The middle of the bounds, not the centroid: corners (0,0), (4,0), (0,2) give (2,1).
glm::vec2 Collider2D::BoundsCenter() const
{
    return (BoundsMin() + BoundsMax()) * 0.5f;
}

ColliderShape CircleCollider2D::WorldShape() const
{
    return WorldCircle(GetNode(), Offset(), _radius);
}

// `PlaceCircle` in the physics world repeats these sums to the last bit, so change both together.
ColliderShape CircleCollider2D::WorldCircle(const Node& node, glm::vec2 offset, float radius)
{
    ColliderShape shape;
    shape.center = PointToWorld(node, offset, { 0, 0 });
    shape.radius = std::abs(radius) * ScaleOf(node);
    return shape;
}

// Corners are transformed one by one, so rotation and uneven scale carry over; a size of (2,0)
// collapses to two points and contains nothing.
ColliderShape BoxCollider2D::WorldShape() const
{
    const glm::vec2 half = _size * 0.5f;
    return PolygonOf({ ToWorld({ -half.x, -half.y }), ToWorld({ half.x, -half.y }), ToWorld({ half.x, half.y }),
        ToWorld({ -half.x, half.y }) });
}

ColliderShape PolygonCollider2D::WorldShape() const
{
    std::vector<glm::vec2> points;
    points.reserve(_points.size());
    for (glm::vec2 point : _points)
        points.push_back(ToWorld(point));
    return PolygonOf(std::move(points));
}

} // namespace Engine
