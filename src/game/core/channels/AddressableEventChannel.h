#pragma once

#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// The progress of the start-up asset loading. A late listener reads the state first, then follows the events.
class AddressableEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t, int32_t> OnLoadProgress;
    ChannelEvent<> OnCompleteLoad;

    bool IsLoadComplete = false;
    int32_t CurrentCount = 0;
    int32_t TotalCount = 0;

    void RaiseLoadProgress(int32_t current, int32_t total)
    {
        CurrentCount = current;
        TotalCount = total;
        OnLoadProgress.Raise(current, total);
    }
    void CompleteLoad()
    {
        IsLoadComplete = true;
        OnCompleteLoad.Raise();
    }
    /// Back to the defaults, raising nothing.
    void ResetLoadState() noexcept
    {
        IsLoadComplete = false;
        CurrentCount = 0;
        TotalCount = 0;
    }
};

} // namespace Morvane::Template
