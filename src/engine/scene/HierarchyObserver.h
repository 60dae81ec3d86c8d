#pragma once

#include <cstdint>
#include <span>

namespace Engine {

class Node;

/// Told of a node that is about to move in the hierarchy, has just moved (a new parent or place among its siblings)
/// or has switched its own active flag: for systems that keep something of the tree between frames (the UI's layout
/// and draw order), so that they need not walk it every frame. One per process; null for none. Unsafe: main thread
/// only; the observer must not change the hierarchy.
using HierarchyObserver = void (*)(Node& node);
void SetHierarchyObserver(HierarchyObserver observer);

/// The nodes the observer is to be told of once the change running now is done: a node switched on, or given a new
/// parent, while the components of its subtree are enabled, and one that such a component switches on in turn, last.
/// What those components would tell the observer's system of their own nodes then, the word about the node above them
/// tells it with the rest of the subtree. Empty while no such change runs. Unsafe: main thread only.
std::span<Node* const> PendingHierarchyChanges() noexcept;

/// How many times a node that holds, or has under it, a component which depends on its ancestry (see
/// `Component::DependOnAncestry`) has been given a parent or a place among a scene's roots, or gained such a
/// component, since start: what such a component knows of its node's ancestors (whether a canvas lies under another)
/// holds while this stays the same. Unsafe: main thread only.
uint64_t HierarchyMoves() noexcept;

} // namespace Engine
