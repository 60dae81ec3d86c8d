/*
 * Keeps the registered popups in order of registration, each at most once; unregistering an
 * unknown popup does nothing.
 */
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"

#include "game/ui/toolkit/popup/PopupBase.h"

#include <algorithm>

namespace Morvane::Template {

void ActivePopupRegistry::Register(const Engine::Ref<PopupBase>& popup)
{
    if (!popup || std::find(_active.begin(), _active.end(), popup) != _active.end())
        return;
    _active.push_back(popup);
}

void ActivePopupRegistry::Unregister(const Engine::Ref<PopupBase>& popup)
{
    const auto found = std::find(_active.begin(), _active.end(), popup);
    if (found != _active.end())
        _active.erase(found);
}

void ActivePopupRegistry::CleanupStale()
{
    // Runs backwards, because erasing shifts only the entries behind `i`, which are already
    // checked. An empty list ends at once, before the unsigned index is used.
    for (size_t i = _active.size(); i-- > 0;)
        if (!_active[i])
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace Morvane::Template
