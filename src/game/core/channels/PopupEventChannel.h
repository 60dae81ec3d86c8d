/*
 * Connects code that wants popups with the code that manages them, in two ways. Opening and
 * closing go out as events, with no return value. Questions about what is open are answered at
 * once by a registered provider callback, since an event cannot return an answer. The two provider
 * slots are the only state, and each holds one callback at a time.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EPopupType.h"

#include <cstdint>

namespace Morvane::Template {

class PopupBase;

/// Popup requests, and the popup manager's answers to "is a popup open?". A request nobody listens to opens
/// nothing, later either.
class PopupEventChannel final : public EventChannel_Base {
public:
    using HasActivePopupProvider = Callback<bool()>;
    using IsPopupActiveProvider = Callback<bool(EPopupType)>;

    // The callback may be empty, because `RequestPopupOpen` defaults it, so a listener must test
    // it before calling.
    ChannelEvent<EPopupType, Callback<void(Engine::Ref<PopupBase>)>> OnPopupOpen;
    ChannelEvent<EPopupType> OnPopupClose;
    ChannelEvent<> OnAllPopupClose;
    ChannelEvent<> OnRecentPopupClose;
    ChannelEvent<> OnWorldEmptyClicked;

    void RequestPopupOpen(EPopupType type, const Callback<void(Engine::Ref<PopupBase>)>& onComplete = {}) const
    {
        OnPopupOpen.Raise(type, onComplete);
    }
    void RequestPopupClose(EPopupType type) const { OnPopupClose.Raise(type); }
    void AllPopupClose() const { OnAllPopupClose.Raise(); }
    void RecentPopupClose() const { OnRecentPopupClose.Raise(); }
    void WorldEmptyClicked() const { OnWorldEmptyClicked.Raise(); }

    /// False while no provider is registered.
    bool HasActivePopup() const { return _hasActivePopupProvider ? _hasActivePopupProvider() : false; }
    // Also false while no provider is registered, so false alone does not prove that the popup is
    // closed.
    bool IsPopupActive(EPopupType type) const { return _isPopupActiveProvider ? _isPopupActiveProvider(type) : false; }

    // Replaces an earlier provider without notice; the last one registered answers.
    void RegisterHasActivePopupProvider(HasActivePopupProvider provider)
    {
        _hasActivePopupProvider = std::move(provider);
    }
    /// Clears the provider only when it is this one (same owner and method).
    void UnregisterHasActivePopupProvider(const HasActivePopupProvider& provider)
    {
        if (_hasActivePopupProvider == provider)
            _hasActivePopupProvider = {};
    }
    void RegisterIsPopupActiveProvider(IsPopupActiveProvider provider) { _isPopupActiveProvider = std::move(provider); }
    // The comparison protects a successor: if A registers, then B, and A unregisters afterwards,
    // the two differ and B stays in place.
    void UnregisterIsPopupActiveProvider(const IsPopupActiveProvider& provider)
    {
        if (_isPopupActiveProvider == provider)
            _isPopupActiveProvider = {};
    }

private:
    HasActivePopupProvider _hasActivePopupProvider;
    IsPopupActiveProvider _isPopupActiveProvider;
};

} // namespace Morvane::Template
