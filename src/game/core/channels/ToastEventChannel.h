/*
 * Relays requests to open, close and suppress toasts. The created toast is handed back through a
 * callback, because opening returns nothing.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EToastType.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class ToastBase;

/// Toast requests; the toast manager serves them.
class ToastEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<EToastType, std::string, Callback<void(Engine::Ref<ToastBase>)>> OnToastOpen;
    // Closes by type alone; the key given at opening plays no part, so toasts of one type cannot
    // be told apart here.
    ChannelEvent<EToastType> OnToastClose;
    ChannelEvent<> OnAllToastClose;
    // True suppresses, false lifts it. The channel itself does not filter requests while
    // suppressed.
    ChannelEvent<bool> OnToastSuppressSet;

    void RequestToastOpen(
        EToastType type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>& onComplete) const
    {
        OnToastOpen.Raise(type, key, onComplete);
    }
    void RequestToastClose(EToastType type) const { OnToastClose.Raise(type); }
    void AllToastClose() const { OnAllToastClose.Raise(); }
    void SetToastSuppressed(bool suppressed) const { OnToastSuppressSet.Raise(suppressed); }
};

} // namespace Morvane::Template
