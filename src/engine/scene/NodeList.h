#pragma once

#include "engine/scene/OwnedList.h"

namespace Engine {

class Node;

/// The children of a node, or the roots of a scene, in sibling order; the first three inside the list.
using NodeList = OwnedList<Node, 3>;

static_assert(sizeof(NodeList) == 64, "one cache line: the list and the children it keeps inside");

} // namespace Engine
