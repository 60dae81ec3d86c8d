#pragma once

#include <cstdint>

namespace Engine {

class Node;

/// Told of a node that is about to move in the hierarchy, has just moved (a new parent or place among its siblings)
/// or has switched its own active flag: for systems that keep something of the tree between frames (the UI's layout
/// and draw order), so that they need not walk it every frame. One per process; null for none. Unsafe: main thread
/// only; the observer must not change the hierarchy.
using HierarchyObserver = void (*)(Node& node);
void SetHierarchyObserver(HierarchyObserver observer);

/// How many times a node that holds, or has under it, a component which depends on its ancestry (see
/// `Component::DependOnAncestry`) has been given a parent or a place among a scene's roots, or gained such a
/// component, since start: what such a component knows of its node's ancestors (whether a canvas lies under another)
/// holds while this stays the same. Unsafe: main thread only.
uint64_t HierarchyMoves() noexcept;

} // namespace Engine
