#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/ActiveObjectList.h"

#include <vector>

namespace Morvane::Template {

class ToastBase;

/// The toasts on screen, for code that waits until no popup and no toast shows. Main thread only.
class ActiveToastRegistry final {
public:
    ActiveToastRegistry() = delete;

    static bool HasActiveToast() { return !_active.Items().empty(); }
    static const std::vector<Engine::Ref<ToastBase>>& Active() { return _active.Items(); }
    /// Ignores an empty handle and a toast already listed.
    static void Register(const Engine::Ref<ToastBase>& toast) { _active.Register(toast); }
    static void Unregister(const Engine::Ref<ToastBase>& toast) { _active.Unregister(toast); }
    static void Clear() { _active.Clear(); }
    /// Drops the entries whose toast was destroyed.
    static void CleanupStale() { _active.CleanupStale(); }

private:
    static inline ActiveObjectList<ToastBase> _active;
};

} // namespace Morvane::Template
