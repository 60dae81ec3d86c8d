#include "game/ui/battle/SpellChangeDeferralBuffer.h"

#include "game/core/channels/TrailEffectEventChannel.h"

#include <algorithm>

namespace Morvane::Template {

bool SpellChangeDeferralBuffer::TryEnqueue(int32_t spellIndex)
{
    if (!_trailChannel || !_trailChannel->ShouldDefer(spellIndex))
        return false;
    _deferred.push_back(spellIndex);
    return true;
}

void SpellChangeDeferralBuffer::Remove(int32_t spellIndex)
{
    const auto found = std::find(_deferred.begin(), _deferred.end(), spellIndex);
    if (found != _deferred.end())
        _deferred.erase(found);
}

void SpellChangeDeferralBuffer::DrainReleasable(const Callback<void(int32_t)>& apply)
{
    // Walking by position from the back survives `apply` adding or removing entries: an index past the end after a
    // removal is clamped, and entries added at the end wait for the next drain.
    for (size_t i = _deferred.size(); i-- > 0;) {
        if (i >= _deferred.size())
            continue;
        const int32_t spellIndex = _deferred[i];
        if (_trailChannel && _trailChannel->ShouldDefer(spellIndex))
            continue;
        _deferred.erase(_deferred.begin() + static_cast<std::ptrdiff_t>(i));
        apply(spellIndex);
    }
}

} // namespace Morvane::Template
