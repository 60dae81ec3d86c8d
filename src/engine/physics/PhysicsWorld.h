#pragma once

#include "engine/base/Ref.h"
#include "engine/physics/Collider2D.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace Engine {

/// The trigger world: every collider in it sits in its layer's list by left edge, which a step sweeps for pairs, and in
/// the world's list by id, which queries walk. Once a frame, as an EarlyUpdate system (after input, before the waits
/// of Update resume, so a task that switched a collider on and waits a frame sees the step's contacts), it takes every
/// collider's place from its node, finds the overlapping pairs whose layers meet, and raises enter, stay and exit. A
/// collider switched off inside a handler gets none of that step's other calls. Queries take the colliders' places as
/// of the last step unless they sync first. Unsafe: main thread only; static state, one world per process.
class PhysicsWorld final {
public:
    /// Whether layers `a` and `b` meet (all do by default); symmetric.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);

    /// One step; the frame loop calls it.
    static void Step();
    static int64_t StepCount();
    /// Takes every collider's place from its node now.
    static void SyncTransforms();

    /// The collider with the lowest id whose area holds `point`, among `mask`'s layers; false when none.
    static Ref<Collider2D> OverlapPoint(glm::vec2 point, LayerMask mask = AllLayers);
    static std::vector<Ref<Collider2D>> OverlapPointAll(glm::vec2 point, LayerMask mask = AllLayers);
    /// After a sync, calls `visit` for every other collider overlapping `collider` now, by id, until it returns false.
    /// Returns how many were visited.
    static int Overlap(const Collider2D& collider, LayerMask mask, const std::function<bool(Collider2D&)>& visit);
    static int OverlapCircle(
        glm::vec2 center, float radius, LayerMask mask, const std::function<bool(Collider2D&)>& visit);

    /// Tells the `IColliderPointerHandler` components on the nodes of every collider under `worldPoint` that the
    /// pointer went down there; the input layer calls it with a press that no UI took. Returns how many colliders.
    static int PointerDown(glm::vec2 worldPoint, LayerMask mask = AllLayers);
    /// From now on, a press that no blocking UI took (`UI::EventSystem::PointerDownThisFrame`) goes to
    /// `PointerDown` at the point of renderer layer `layer`'s space under the pointer, in EarlyUpdate right after the
    /// UI's dispatch; nothing stops it again but `Reset`.
    static void SendPointerDownsFromLayer(int layer, LayerMask mask = AllLayers);

    /// Colliders in the world now.
    static size_t Count();
    /// Forgets contacts and layer settings; for tests.
    static void Reset();

private:
    friend class Collider2D;
    static void Add(Collider2D& collider);
    static void Remove(Collider2D& collider);
    /// A collider in the world began a pulse.
    static void Pulsing();
    /// A collider in the world took another layer or outline; the next sync places it again.
    static void Changed(Collider2D& collider) noexcept;
};

} // namespace Engine
