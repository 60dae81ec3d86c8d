#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/ActiveObjectList.h"

#include <vector>

namespace Morvane::Template {

class PopupBase;

/// The popups on screen, in the order they were shown, for code that waits until none is up. Entries of popups that
/// were destroyed stay until `CleanupStale`. Main thread only.
class ActivePopupRegistry final {
public:
    ActivePopupRegistry() = delete;

    static const std::vector<Engine::Ref<PopupBase>>& Active() { return _active.Items(); }
    /// Ignores an empty handle and a popup already listed.
    static void Register(const Engine::Ref<PopupBase>& popup) { _active.Register(popup); }
    static void Unregister(const Engine::Ref<PopupBase>& popup) { _active.Unregister(popup); }
    /// Drops the entries whose popup was destroyed.
    static void CleanupStale() { _active.CleanupStale(); }

private:
    static inline ActiveObjectList<PopupBase> _active;
};

} // namespace Morvane::Template
