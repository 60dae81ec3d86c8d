#include "engine/physics/PhysicsWorld.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>
#include <map>
#include <memory>
#include <utility>

namespace Engine {

namespace {

/// A collider's place for one step, in Box2D's terms.
struct Placed {
    ColliderShape outline;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2AABB bounds;
    bool valid = false;

    const b2Shape& Shape() const
    {
        if (outline.kind == ColliderShape::Kind::Circle)
            return circle;
        return polygon;
    }
};

struct Contact {
    Ref<Collider2D> a, b;
};

struct State {
    std::unique_ptr<b2DynamicTree> tree = std::make_unique<b2DynamicTree>();
    std::map<uint32_t, int32_t> proxies;
    std::map<uint32_t, Ref<Collider2D>> colliders; // by id, so every walk is in a stable order
    std::map<uint32_t, Placed> placed;
    std::map<std::pair<uint32_t, uint32_t>, Contact> contacts;
    std::array<uint32_t, 32> matrix = Filled();
    int64_t steps = 0;
    bool installed = false;
    std::optional<int> pointerLayer;
    LayerMask pointerMask = AllLayers;
    bool pointerInstalled = false;

    static std::array<uint32_t, 32> Filled()
    {
        std::array<uint32_t, 32> all {};
        all.fill(AllLayers);
        return all;
    }
};

State& S()
{
    static State state;
    return state;
}

b2Vec2 ToB2(glm::vec2 v)
{
    return { v.x, v.y };
}

Placed Place(const Collider2D& collider)
{
    Placed placed;
    placed.outline = collider.WorldShape();
    const ColliderShape& outline = placed.outline;
    if (outline.kind == ColliderShape::Kind::Circle) {
        placed.circle.m_p = ToB2(outline.center);
        placed.circle.m_radius = std::max(outline.radius, 0.0f);
        placed.valid = true;
    } else if (outline.points.size() >= 3) {
        std::array<b2Vec2, b2_maxPolygonVertices> points;
        for (size_t i = 0; i < outline.points.size(); ++i)
            points[i] = ToB2(outline.points[i]);
        placed.polygon.Set(points.data(), int32(outline.points.size()));
        placed.polygon.m_radius = 0;
        placed.valid = true;
    }
    if (placed.valid) {
        placed.Shape().ComputeAABB(&placed.bounds, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    } else {
        const b2Vec2 at = outline.points.empty() ? ToB2(outline.center) : ToB2(outline.points[0]);
        placed.bounds.lowerBound = at;
        placed.bounds.upperBound = at;
    }
    return placed;
}

bool Overlaps(const Placed& a, const Placed& b)
{
    if (!a.valid || !b.valid || !b2TestOverlap(a.bounds, b.bounds))
        return false;
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    return b2TestOverlap(&a.Shape(), 0, &b.Shape(), 0, identity, identity);
}

bool InMask(const Collider2D& collider, LayerMask mask)
{
    return (mask >> uint32_t(collider.Layer())) & 1u;
}

/// Calls `visit` with the ids of the colliders whose bounds meet `bounds`, lowest id first.
template <typename Visit> void QueryIds(const b2AABB& bounds, Visit&& visit)
{
    struct Collector {
        std::vector<uint32_t> ids;
        const b2DynamicTree* tree;
        bool QueryCallback(int32 proxy)
        {
            ids.push_back(uint32_t(reinterpret_cast<uintptr_t>(tree->GetUserData(proxy))));
            return true;
        }
    } collector { {}, S().tree.get() };
    S().tree->Query(&collector, bounds);
    std::sort(collector.ids.begin(), collector.ids.end());
    for (uint32_t id : collector.ids)
        if (!visit(id))
            return;
}

bool Live(const Ref<Collider2D>& collider)
{
    return collider && collider->IsInWorld();
}

template <typename Method> void Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Method method)
{
    if (!Live(self) || !Live(other))
        return;
    for (Ref<ITriggerHandler2D>& handler : self->GetNode().GetComponents<ITriggerHandler2D>()) {
        if (!Live(self) || !Live(other))
            return;
        const Ref<Component> component = RefCast<Component>(handler.GetObject());
        if (!component || !component->IsActiveAndEnabled())
            continue;
        RunGuarded("trigger callback", [&] { (handler.Get()->*method)(*other.Get()); });
    }
}

template <typename Method> void Raise(const Contact& contact, Method method)
{
    Tell(contact.a, contact.b, method);
    Tell(contact.b, contact.a, method);
}

} // namespace

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    a = std::clamp(a, 0, 31);
    b = std::clamp(b, 0, 31);
    auto set = [&](int row, int column) {
        if (collide)
            S().matrix[row] |= 1u << column;
        else
            S().matrix[row] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b)
{
    return (S().matrix[std::clamp(a, 0, 31)] >> std::clamp(b, 0, 31)) & 1u;
}

int64_t PhysicsWorld::StepCount()
{
    return S().steps;
}

size_t PhysicsWorld::Count()
{
    return S().colliders.size();
}

void PhysicsWorld::Add(Collider2D& collider)
{
    State& state = S();
    if (!state.installed) {
        state.installed = true;
        FrameLoop::AddSystem(FramePhase::EarlyUpdate, 10, [] { Step(); });
    }
    if (collider._proxy >= 0)
        return;
    Placed placed = Place(collider);
    collider._proxy = state.tree->CreateProxy(placed.bounds, reinterpret_cast<void*>(uintptr_t(collider.Id())));
    state.proxies[collider.Id()] = collider._proxy;
    state.colliders[collider.Id()] = Ref<Collider2D>(&collider);
    state.placed[collider.Id()] = std::move(placed);
}

void PhysicsWorld::Remove(Collider2D& collider)
{
    State& state = S();
    if (collider._proxy < 0)
        return;
    state.tree->DestroyProxy(collider._proxy);
    collider._proxy = -1;
    state.proxies.erase(collider.Id());
    state.colliders.erase(collider.Id());
    state.placed.erase(collider.Id());
    std::erase_if(state.contacts,
        [&](const auto& entry) { return entry.first.first == collider.Id() || entry.first.second == collider.Id(); });
}

void PhysicsWorld::SyncTransforms()
{
    State& state = S();
    std::vector<Ref<Collider2D>> gone;
    for (auto& [id, collider] : state.colliders) {
        if (!collider) {
            gone.push_back(collider);
            continue;
        }
        Placed placed = Place(*collider);
        const b2AABB old = state.placed[id].bounds;
        const b2Vec2 moved = placed.bounds.GetCenter() - old.GetCenter();
        state.tree->MoveProxy(collider->_proxy, placed.bounds, moved);
        state.placed[id] = std::move(placed);
    }
    // A collider destroyed without its disable callback leaves the world here.
    for (const Ref<Collider2D>& collider : gone)
        for (auto it = state.colliders.begin(); it != state.colliders.end(); ++it)
            if (it->second == collider) {
                const uint32_t id = it->first;
                state.tree->DestroyProxy(state.proxies[id]);
                state.proxies.erase(id);
                state.colliders.erase(it);
                state.placed.erase(id);
                std::erase_if(state.contacts,
                    [&](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
                break;
            }
}

void PhysicsWorld::Step()
{
    State& state = S();
    ++state.steps;
    SyncTransforms();

    std::map<std::pair<uint32_t, uint32_t>, Contact> now;
    for (auto& [id, collider] : state.colliders) {
        const Placed& self = state.placed[id];
        QueryIds(self.bounds, [&](uint32_t otherId) {
            if (otherId <= id)
                return true;
            const Ref<Collider2D>& other = state.colliders[otherId];
            if (!other || !LayersCollide(collider->Layer(), other->Layer()))
                return true;
            if (Overlaps(self, state.placed[otherId]))
                now.emplace(std::pair { id, otherId }, Contact { collider, other });
            return true;
        });
    }

    std::vector<Contact> exits, enters, stays;
    for (const auto& [key, contact] : state.contacts)
        if (!now.contains(key))
            exits.push_back(contact);
    for (const auto& [key, contact] : now)
        (state.contacts.contains(key) ? stays : enters).push_back(contact);
    state.contacts = std::move(now);

    for (const Contact& contact : exits)
        Raise(contact, &ITriggerHandler2D::OnTriggerExit2D);
    for (const Contact& contact : enters)
        Raise(contact, &ITriggerHandler2D::OnTriggerEnter2D);
    for (const Contact& contact : stays)
        Raise(contact, &ITriggerHandler2D::OnTriggerStay2D);

    std::vector<Ref<Collider2D>> pulsed;
    for (auto& [id, collider] : state.colliders)
        if (collider && collider->_pulseUntilStep >= 0 && collider->_pulseUntilStep <= state.steps)
            pulsed.push_back(collider);
    for (const Ref<Collider2D>& collider : pulsed) {
        collider->_pulseUntilStep = -1;
        collider->SetEnabled(false);
    }
}

std::vector<Ref<Collider2D>> PhysicsWorld::OverlapPointAll(glm::vec2 point, LayerMask mask)
{
    std::vector<Ref<Collider2D>> found;
    b2AABB bounds;
    bounds.lowerBound = ToB2(point);
    bounds.upperBound = ToB2(point);
    QueryIds(bounds, [&](uint32_t id) {
        const Ref<Collider2D>& collider = S().colliders[id];
        if (collider && InMask(*collider, mask)) {
            const Placed& placed = S().placed[id];
            if (placed.valid && placed.Shape().TestPoint(b2Transform(b2Vec2(0, 0), b2Rot(0)), ToB2(point)))
                found.push_back(collider);
        }
        return true;
    });
    return found;
}

Ref<Collider2D> PhysicsWorld::OverlapPoint(glm::vec2 point, LayerMask mask)
{
    std::vector<Ref<Collider2D>> all = OverlapPointAll(point, mask);
    return all.empty() ? Ref<Collider2D>() : all.front();
}

int PhysicsWorld::Overlap(const Collider2D& collider, LayerMask mask, const std::function<bool(Collider2D&)>& visit)
{
    SyncTransforms();
    const Placed self = Place(collider);
    int visited = 0;
    QueryIds(self.bounds, [&](uint32_t id) {
        const Ref<Collider2D> other = S().colliders[id];
        if (!other || other.Get() == &collider || !InMask(*other, mask) || !Overlaps(self, S().placed[id]))
            return true;
        ++visited;
        return visit(*other.Get());
    });
    return visited;
}

int PhysicsWorld::OverlapCircle(
    glm::vec2 center, float radius, LayerMask mask, const std::function<bool(Collider2D&)>& visit)
{
    SyncTransforms();
    Placed self;
    self.outline.center = center;
    self.outline.radius = radius;
    self.circle.m_p = ToB2(center);
    self.circle.m_radius = std::max(radius, 0.0f);
    self.valid = true;
    self.circle.ComputeAABB(&self.bounds, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    int visited = 0;
    QueryIds(self.bounds, [&](uint32_t id) {
        const Ref<Collider2D> other = S().colliders[id];
        if (!other || !InMask(*other, mask) || !Overlaps(self, S().placed[id]))
            return true;
        ++visited;
        return visit(*other.Get());
    });
    return visited;
}

int PhysicsWorld::PointerDown(glm::vec2 worldPoint, LayerMask mask)
{
    const std::vector<Ref<Collider2D>> hits = OverlapPointAll(worldPoint, mask);
    for (const Ref<Collider2D>& collider : hits) {
        if (!collider)
            continue;
        for (Ref<IColliderPointerHandler>& handler : collider->GetNode().GetComponents<IColliderPointerHandler>()) {
            const Ref<Component> component = RefCast<Component>(handler.GetObject());
            if (component && component->IsActiveAndEnabled())
                RunGuarded("collider pointer-down", [&] { handler->OnColliderPointerDown(worldPoint); });
        }
    }
    return int(hits.size());
}

void PhysicsWorld::SendPointerDownsFromLayer(int layer, LayerMask mask)
{
    State& state = S();
    state.pointerLayer = layer;
    state.pointerMask = mask;
    UI::EventSystem::Install();
    if (state.pointerInstalled)
        return;
    state.pointerInstalled = true;
    FrameLoop::AddSystem(FramePhase::EarlyUpdate, -80, [] {
        const State& now = S();
        if (!now.pointerLayer || !UI::EventSystem::PointerDownThisFrame())
            return;
        const glm::vec2 canvas = UI::Canvas::Screen().PixelToCanvas(Input::PointerPosition());
        Affine2 view;
        if (const Renderer* renderer = Renderer::Current())
            view = renderer->LayerView(*now.pointerLayer);
        const float determinant = view.a * view.d - view.b * view.c;
        if (determinant == 0)
            return;
        const glm::vec2 local = canvas - glm::vec2(view.tx, view.ty);
        const glm::vec2 world { (view.d * local.x - view.c * local.y) / determinant,
            (-view.b * local.x + view.a * local.y) / determinant };
        PointerDown(world, now.pointerMask);
    });
}

void PhysicsWorld::Reset()
{
    State& state = S();
    state.pointerLayer.reset();
    for (auto& [id, collider] : state.colliders)
        if (Collider2D* raw = collider.TryGet())
            raw->_proxy = -1;
    state.tree = std::make_unique<b2DynamicTree>();
    state.proxies.clear();
    state.colliders.clear();
    state.placed.clear();
    state.contacts.clear();
    state.matrix = State::Filled();
}

} // namespace Engine
