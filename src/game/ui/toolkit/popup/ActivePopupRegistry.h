#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Morvane::Template {

class PopupBase;

/// The popups on screen, in the order they were shown, for code that waits until none is up. Entries of popups that
/// were destroyed stay until `CleanupStale`. Main thread only.
class ActivePopupRegistry final {
public:
    ActivePopupRegistry() = delete;

    static const std::vector<Engine::Ref<PopupBase>>& Active() { return _active; }
    /// Ignores an empty handle and a popup already listed.
    static void Register(const Engine::Ref<PopupBase>& popup);
    static void Unregister(const Engine::Ref<PopupBase>& popup);
    /// Drops the entries whose popup was destroyed.
    static void CleanupStale();

private:
    static inline std::vector<Engine::Ref<PopupBase>> _active;
};

} // namespace Morvane::Template
