#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;

/// Holds the waiting popup over a longer wait: it opens after 1.2 s of real time unless the scope ended first, and
/// closes when the scope ends, also when it finishes opening only afterwards. Hold one on the stack around the wait.
/// Another waiting cover (the store purchase's) can be held the same way, with its own delay.
class ServerWaitingPopupScope final {
public:
    static constexpr double ShowDelaySeconds = 1.2;

    ServerWaitingPopupScope()
        : ServerWaitingPopupScope(EPopupType::Popup_ServerWaiting, ShowDelaySeconds)
    {
    }
    ServerWaitingPopupScope(EPopupType popupType, double showDelaySeconds);
    ServerWaitingPopupScope(const ServerWaitingPopupScope&) = delete;
    ServerWaitingPopupScope& operator=(const ServerWaitingPopupScope&) = delete;
    ~ServerWaitingPopupScope() { Dispose(); }

    /// Ends the scope; only the first call acts.
    void Dispose();

private:
    /// The part that outlives the scope until the popup it asked for has opened.
    class Opener final : public Engine::Object {
    public:
        Opener(EPopupType popupType, double showDelaySeconds)
            : _popupType(popupType)
            , _showDelaySeconds(showDelaySeconds)
        {
        }
        Engine::Task<> RunAsync();
        void Dispose();

    private:
        void HandlePopupOpened(const Engine::Ref<PopupBase>& popup);

        EPopupType _popupType;
        double _showDelaySeconds;
        Engine::Ref<PopupEventChannel> _popupEventChannel;
        Engine::CancellationSource _delayCts;
        Engine::Ref<PopupBase> _openedPopup;
        bool _isOpened = false;
        bool _isDisposed = false;
        bool _isOpenAnswered = false;
    };

    Engine::Owned<Opener> _opener;
};

} // namespace Morvane::Template
