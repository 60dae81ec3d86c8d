#pragma once

#include "engine/scene/Node.h"

#include <string_view>

namespace Engine {

/// The first of `root` and its descendants, switched-off ones too, depth first in sibling order, whose name begins
/// with `prefix`; null when none does.
inline Node* FindByNamePrefix(const Node& root, std::string_view prefix)
{
    const Node* found = nullptr;
    root.Walk(true, [&](const Node& node) {
        if (!node.Name().starts_with(prefix))
            return true;
        found = &node;
        return false;
    });
    return const_cast<Node*>(found);
}

} // namespace Engine
