#pragma once

#include "engine/base/Ref.h"

#include <deque>
#include <map>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// The placed objects of each skill in placement order, handing back the oldest once a limit is exceeded.
class PlaceableSkillTracker final {
public:
    /// The evicted oldest object, or none.
    Engine::Ref<Engine::Node> Register(int skillIndex, const Engine::Ref<Engine::Node>& instance, int maxCount);
    void Unregister(int skillIndex, const Engine::Ref<Engine::Node>& instance);
    int GetActiveCount(int skillIndex) const;
    void Clear() { _activeInstances.clear(); }

private:
    std::map<int, std::deque<Engine::Ref<Engine::Node>>> _activeInstances;
};

} // namespace Morvane::Template
