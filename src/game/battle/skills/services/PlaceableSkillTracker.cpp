/*
 * Keeps one queue per skill index, newest at the back. The tracker only forgets an evicted object;
 * what happens to it is up to the caller.
 */
#include "game/battle/skills/services/PlaceableSkillTracker.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace Morvane::Template {

Engine::Ref<Engine::Node> PlaceableSkillTracker::Register(
    int skillIndex, const Engine::Ref<Engine::Node>& instance, int maxCount)
{
    auto& queue = _activeInstances[skillIndex];
    queue.push_back(instance);
    // With a `maxCount` of 2, the third registration returns the first object and leaves two.
    if (static_cast<int>(queue.size()) <= maxCount)
        return {};
    Engine::Ref<Engine::Node> oldest = queue.front();
    queue.pop_front();
    return oldest;
}

void PlaceableSkillTracker::Unregister(int skillIndex, const Engine::Ref<Engine::Node>& instance)
{
    const auto found = _activeInstances.find(skillIndex);
    if (found == _activeInstances.end())
        return;
    // Erasing an object already evicted changes nothing, so a late call does no harm.
    std::erase(found->second, instance);
}

int PlaceableSkillTracker::GetActiveCount(int skillIndex) const
{
    const auto found = _activeInstances.find(skillIndex);
    return found == _activeInstances.end() ? 0 : static_cast<int>(found->second.size());
}

} // namespace Morvane::Template
