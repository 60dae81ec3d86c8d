#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Morvane::Template {

class RedDotData_Base;

/// Every red-dot node that is enabled. Start-up's last step subscribes them all to their events. Main thread only.
class RedDotCollector final {
public:
    RedDotCollector() = delete;

    /// Ignores an empty handle and a node already held.
    static void Register(const Engine::Ref<RedDotData_Base>& node);
    static void Unregister(const Engine::Ref<RedDotData_Base>& node);
    /// `ServiceInitialize` on every node held, in the order they were enabled. A node that throws stops it there.
    static void InitializeAll();
    static void Clear();
    static const std::vector<Engine::Ref<RedDotData_Base>>& Registered() { return _registeredRedDots; }

private:
    static inline std::vector<Engine::Ref<RedDotData_Base>> _registeredRedDots;
};

} // namespace Morvane::Template
