/*
 * Keeps one static list of nodes, without duplicates and in order of registration, that start-up
 * walks once the nodes can be subscribed.
 */
#include "game/ui/toolkit/reddot/RedDotCollector.h"

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <algorithm>

namespace Morvane::Template {

void RedDotCollector::Register(const Engine::Ref<RedDotData_Base>& node)
{
    if (!node || std::find(_registeredRedDots.begin(), _registeredRedDots.end(), node) != _registeredRedDots.end())
        return;
    _registeredRedDots.push_back(node);
}

void RedDotCollector::Unregister(const Engine::Ref<RedDotData_Base>& node)
{
    std::erase(_registeredRedDots, node);
}

void RedDotCollector::InitializeAll()
{
    // A node may enable others as it subscribes: walk a copy.
    const std::vector<Engine::Ref<RedDotData_Base>> nodes = _registeredRedDots;
    // A node registered during this walk is not initialised by it, and one unregistered meanwhile
    // still is.
    for (const auto& node : nodes)
        if (node)
            node->ServiceInitialize();
}

void RedDotCollector::Clear()
{
    _registeredRedDots.clear();
}

} // namespace Morvane::Template
